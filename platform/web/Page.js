// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The page's own part of the loader (linked with --pre-js): the module's fetch, watched for a
// stall, the start reported to the page's start script (site/start.js), what the page shows when
// the program has ended, and the service worker that keeps the site for offline use.

var kdStart = window.kdStart || {wait: function() {}, fail: function() {}, started: function() {}};

// The SHA-384 of data as Subresource Integrity writes it; null where the browser has no hashing
// (a page not served securely).
function kdHash(data) {
  if (!window.crypto || !crypto.subtle) return null;
  return crypto.subtle.digest('SHA-384', data).then(function(digest) {
    return 'sha384-' + btoa(String.fromCharCode.apply(null, new Uint8Array(digest)));
  });
}

// The page going away ends the program too (see WebToolkit.js): its window is not closed then.
var kdLeaving = false;
addEventListener('pagehide', function() {
  kdLeaving = true;
});
addEventListener('pageshow', function() {
  kdLeaving = false;
});

var Module = {
  // The module compiled as it arrives, and checked against the hash that the build wrote in
  // (never one of another version): a fetch with integrity would hand it over only whole. Without
  // a piece of it for 10 s the start has failed (the fetch is left to the reload that tries again).
  instantiateWasm: function(imports, received) {
    var file = wasmBinaryFile;
    var stall = 10000;
    var arrived = function() {
      kdStart.wait(file + ': nothing arrived for ' + stall / 1000 + ' s', stall);
    };
    var pieces = [];
    var whole = new Promise(function(resolve) {
      pieces.resolve = resolve;
    });
    arrived();
    fetch(file, {credentials: 'same-origin'}).then(function(response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      var reader = response.body.getReader();
      var body = new ReadableStream({
        pull: function(stream) {
          return reader.read().then(function(piece) {
            arrived();
            if (piece.done) {
              stream.close();
              pieces.resolve(new Blob(pieces).arrayBuffer());
            } else {
              pieces.push(piece.value);
              stream.enqueue(piece.value);
            }
          });
        },
      });
      return Promise.all([
        WebAssembly.instantiateStreaming(
            new Response(body, {headers: {'Content-Type': 'application/wasm'}}), imports),
        whole.then(kdHash),
      ]);
    }).then(function(results) {
      var expected = '@kockadobas.wasm@';
      if (results[1] && results[1] != expected)
        throw new Error('not the version of this page (' + results[1] + ', not ' + expected + ')');
      received(results[0].instance, results[0].module);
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
