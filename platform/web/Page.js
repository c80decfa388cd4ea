// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The page's own part of the loader (linked with --pre-js): the module that the page's start
// script (site/start.js) fetched and compiled, checked, the start reported to that script, what
// the page shows when the program has ended, and the service worker that keeps the site for
// offline use.

var kdStart = window.kdStart || {wait: function() {}, fail: function() {}, started: function() {}};

// The page going away ends the program too (see WebToolkit.js): its window is not closed then.
var kdLeaving = false;
addEventListener('pagehide', function() {
  kdLeaving = true;
});
addEventListener('pageshow', function() {
  kdLeaving = false;
});

// The module's address, beside the loader's: the loader asks for it by the module's name.
var kdModuleFile = 'kockadobas.wasm';

var Module = {
  locateFile: function(name, directory) {
    kdModuleFile = directory + name;
    return kdModuleFile;
  },
  // The module as the page's start script compiles it (kdStart.compile), checked against the
  // hash that the build wrote in (never one of another version). A failure there is the
  // start's, reported by the start script.
  instantiateWasm: function(imports, received) {
    var file = kdModuleFile;
    var compiled = kdStart.compile ? kdStart.compile(file) :
        WebAssembly.compileStreaming(fetch(file, {credentials: 'same-origin'})).then(
            function(module) {
              return [module, null];
            });
    compiled.then(function(results) {
      var expected = '@kockadobas.wasm@';
      if (results[1] && results[1] != expected)
        throw new Error('not the version of this page (' + results[1] + ', not ' + expected + ')');
      return WebAssembly.instantiate(results[0], imports).then(function(instance) {
        received(instance, results[0]);
      });
    }).catch(function(error) {
      kdStart.fail(file + ': ' + error);
    });
    return {};
  },
  // A start that failed before the program ran (its style sheet missing, say) stays failed.
  preRun: [function() {
    if (kdStart.failed) addRunDependency('kd-failed');
  }],
  onAbort: function(what) {
    kdStart.fail(what);
  },
  // Kilép: the elements are gone by now. An installed app's window closes; a browser's tab
  // may not be closed by the page, so it says that the program has ended, with a button that
  // starts it again (a reload: an installed app's window has no reload of its own).
  onExit: function(status) {
    document.documentElement.dataset.exitStatus = status;
    if (!kdLeaving && (!matchMedia('(display-mode: browser)').matches || window.opener)) {
      window.close();
    }
    if (document.querySelector('.kd-ended')) return;
    var ended = document.createElement('div');
    ended.className = 'kd-ended';
    ended.setAttribute('role', 'status');
    var text = document.createElement('p');
    text.textContent = 'A Kockadobás véget ért.';
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Újraindítás';
    again.addEventListener('click', function() {
      location.reload();
    });
    ended.append(text, again);
    document.getElementById('kockadobas').appendChild(ended);
    again.focus();
  },
  // The service worker, once the form has been drawn: its registration and its fetch of sw.js
  // would otherwise compete with the start. Where it cannot keep the site, the page says so
  // quietly, below the form: the next visit tries again.
  postRun: [function() {
    kdStart.started();
    if (location.protocol == 'file:') return;
    if (!('serviceWorker' in navigator)) return kdOffline();
    requestAnimationFrame(function() {
      setTimeout(function() {
        navigator.serviceWorker.register('sw.js').then(function(registration) {
          var worker = registration.installing;
          if (registration.active || !worker) return;
          worker.addEventListener('statechange', function() {
            if (worker.state == 'redundant' && !registration.active) kdOffline();
          });
        }, kdOffline);
      });
    });
  }],
};

function kdOffline() {
  var note = document.createElement('p');
  note.className = 'kd-offline';
  note.textContent = 'Internet nélkül nem fog elindulni: nem sikerült elmenteni.';
  document.getElementById('kockadobas').appendChild(note);
}
