// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The page's own part of the loader (linked with --pre-js): the module's fetch, watched for a
// stall, the start reported to the page's start script (site/start.js), what the page shows when
// the program has ended, and the service worker that keeps the site for offline use.

var kdStart = window.kdStart || {wait: function() {}, fail: function() {}, started: function() {}};

var Module = {
  // The module compiled as it arrives. Without a piece of it for 10 s the start has failed
  // (the fetch is left to the reload that tries again).
  instantiateWasm: function(imports, received) {
    var file = wasmBinaryFile;
    var stall = 10000;
    var arrived = function() {
      kdStart.wait(file + ': nothing arrived for ' + stall / 1000 + ' s', stall);
    };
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
            } else {
              stream.enqueue(piece.value);
            }
          });
        },
      });
      return WebAssembly.instantiateStreaming(
          new Response(body, {headers: {'Content-Type': 'application/wasm'}}), imports);
    }).then(function(result) {
      received(result.instance, result.module);
    }, function(error) {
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
    if (!matchMedia('(display-mode: browser)').matches || window.opener) window.close();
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
  // would otherwise compete with the start.
  postRun: [function() {
    kdStart.started();
    if (!('serviceWorker' in navigator) || location.protocol == 'file:') return;
    requestAnimationFrame(function() {
      setTimeout(function() {
        navigator.serviceWorker.register('sw.js').catch(function() {});
      });
    });
  }],
};

