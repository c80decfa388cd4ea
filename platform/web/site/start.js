// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The page's start, before any other script and any file (make_site.py writes it into the page,
// its hash into the page's policy): a note that the program is on its way, below the form drawn
// into the page (prerender.py), and in their place, when the program cannot start, a one-line
// message with a button that tries again. The cause goes to the console.
(function() {
  // The drawn form would look usable without the program: it goes, with what it kept of the
  // user's actions (Pending.js).
  var undraw = function() {
    document.querySelectorAll('#kockadobas > .kd-place').forEach(function(place) {
      place.remove();
    });
    if (window.kdPending) {
      window.kdPending.stop();
      window.kdPending = null;
    }
  };
  // Resolved once the drawn form has had its frame (see below).
  var drawnResolve;
  var drawn = new Promise(function(resolve) {
    drawnResolve = resolve;
  });
  drawn.resolve = function() {
    drawnResolve();
  };
  var start = window.kdStart = {
    failed: false,
    done: false,
    timer: 0,
    // Fails with cause unless the start has gone on (wait again) or ended within ms.
    wait: function(cause, ms) {
      clearTimeout(start.timer);
      start.timer = setTimeout(function() {
        start.fail(cause);
      }, ms);
    },
    fail: function(cause) {
      if (start.done) return;
      console.error('Kockadobás could not start: ' + cause);
      if (start.failed) return;
      start.failed = true;
      clearTimeout(start.timer);
      var show = function() {
        if (document.readyState == 'loading') return;
        document.removeEventListener('readystatechange', show);
        // A style sheet still on its way holds the page's drawing back: the message comes first.
        document.querySelectorAll('link[rel=stylesheet]').forEach(function(link) {
          if (!link.sheet) link.remove();
        });
        undraw();
        document.getElementById('kd-loading').hidden = true;
        var failed = document.getElementById('kd-failed');
        var again = failed.querySelector('button');
        again.addEventListener('click', function() {
          location.reload();
        });
        failed.hidden = false;
        again.focus();
      };
      // The message is in the page once it has been read (the loader may still be on its way).
      document.addEventListener('readystatechange', show);
      show();
    },
    // The module compiled as it arrives, from when the page's style sheet has come, and the
    // SHA-384 of the same bytes as Subresource Integrity writes it (null where the browser has no
    // hashing: a page not served securely), for the loader to check (Page.js), handed to the
    // loader once the drawn form has had its frame. Without a piece of it for 10 s the start has
    // failed.
    compiling: {},
    compile: function(file) {
      var url = new URL(file, location.href).href;
      if (start.compiling[url]) return start.compiling[url];
      var stall = 10000, stalled = 0;
      var arrived = function() {
        clearTimeout(stalled);
        stalled = setTimeout(function() {
          start.fail(file + ': nothing arrived for ' + stall / 1000 + ' s');
        }, stall);
      };
      arrived();
      var compiled = fetch(url, {credentials: 'same-origin'}).then(function(response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        // The compiler takes the response as the network gives it; the copy's pieces, read
        // here, tell that the file is still coming and are hashed once whole.
        var reader = response.clone().body.getReader();
        var wasm = /^application\/wasm\b/;
        var pieces = [], size = 0;
        var whole = function() {
          return reader.read().then(function(piece) {
            arrived();
            if (!piece.done) {
              pieces.push(piece.value);
              size += piece.value.length;
              return whole();
            }
            clearTimeout(stalled);
            var data = new Uint8Array(size), at = 0;
            pieces.forEach(function(piece) {
              data.set(piece, at);
              at += piece.length;
            });
            return data;
          });
        };
        return Promise.all([
          WebAssembly.compileStreaming(wasm.test(response.headers.get('Content-Type')) ? response :
              new Response(response.body, {headers: {'Content-Type': 'application/wasm'}})),
          whole().then(function(data) {
            if (!window.crypto || !crypto.subtle) return null;
            return crypto.subtle.digest('SHA-384', data).then(function(digest) {
              return 'sha384-' + btoa(String.fromCharCode.apply(null, new Uint8Array(digest)));
            });
          }),
        ]);
      });
      // After a failure the loader waits for good: the page shows the failure.
      start.compiling[url] = Promise.all([compiled, drawn]).then(function(results) {
        return results[0];
      }).catch(function(error) {
        clearTimeout(stalled);
        start.fail(file + ': ' + error);
        return new Promise(function() {});
      });
      return start.compiling[url];
    },
    started: function() {
      start.done = true;
      clearTimeout(start.timer);
      document.documentElement.classList.remove('kd-starting');
      document.getElementById('kd-loading').remove();
    },
  };
  // A file of the start that did not load, or a script that broke off before the start.
  addEventListener('error', function(event) {
    var target = event.target;
    if (target instanceof HTMLScriptElement ||
        target instanceof HTMLLinkElement && target.rel == 'stylesheet') {
      start.fail((target.src || target.href) + ' did not load');
    } else if (target == window && !start.done) {
      start.fail(event.message);
    }
  }, true);
  addEventListener('unhandledrejection', function(event) {
    if (!start.done) start.fail(String(event.reason));
  });
  if (typeof WebAssembly != 'object') start.fail('this browser has no WebAssembly');
  // Inside another site's frame (where the host did not refuse it): no program, only a link to
  // the page in a tab of its own.
  var framed;
  try {
    framed = window.top != window && window.top.location.origin != location.origin;
  } catch (error) {
    framed = true;
  }
  if (framed) {
    start.failed = true;
    console.error('Kockadobás does not run inside another site\'s frame');
    var refuse = function() {
      if (document.readyState == 'loading') return;
      undraw();
      document.getElementById('kd-loading').hidden = true;
      document.getElementById('kd-framed').hidden = false;
    };
    document.addEventListener('readystatechange', refuse);
    refuse();
  }
  // The fonts ahead of the style sheet that names them, on a visit that fetches them: where the
  // service worker answers, they are at hand, and a preload there goes unused.
  if (!(navigator.serviceWorker && navigator.serviceWorker.controller)) {
    ['RobotoCondensed-Bold.woff2', 'RobotoCondensed-Regular.woff2'].forEach(function(font) {
      var link = document.createElement('link');
      link.rel = 'preload';
      link.href = font;
      link.as = 'font';
      link.type = 'font/woff2';
      link.crossOrigin = 'anonymous';
      document.head.appendChild(link);
    });
  }
  // The program (the page's template): its files are fetched once the page has been read and
  // its style sheet has come, the fonts' requests made before (the fonts are on their way, and
  // what they hold the first frame back for comes first), and the loader runs as it arrives.
  // The module, compiled as it arrives, is handed to the loader only after the frame that
  // follows the drawn form's fonts (or fontsBy, fontPause ms after the style sheet, without
  // them, when the module no longer waits for them either: WebToolkit.js), or after runPause ms
  // where no frame comes (a page in the background): main's run would hold that frame back.
  var fontPause = 1000, runPause = 250;
  var copies = function(tag) {
    var models = document.getElementById('kd-program').content.querySelectorAll(tag);
    return [].map.call(models, function(model) {
      var element = document.createElement(tag);
      [].forEach.call(model.attributes, function(attribute) {
        element.setAttribute(attribute.name, attribute.value);
      });
      return element;
    });
  };
  var fetched = false;
  var fetchProgram = function() {
    if (fetched || start.failed) return;
    fetched = true;
    copies('link').forEach(function(link) {
      document.head.appendChild(link);
      if (link.type == 'application/wasm') start.compile(link.getAttribute('href'));
    });
    copies('script').forEach(function(script) {
      document.head.appendChild(script);
    });
  };
  var framed = false;
  var frame = function() {
    if (framed) return;
    framed = true;
    requestAnimationFrame(function() {
      setTimeout(drawn.resolve);
    });
    setTimeout(drawn.resolve, runPause);
  };
  var read = function() {
    if (document.readyState == 'loading' || start.failed) return;
    var sheets = document.querySelectorAll('link[rel=stylesheet]');
    for (var i = 0; i < sheets.length; i++) {
      if (!sheets[i].sheet) return;
    }
    document.removeEventListener('readystatechange', read);
    document.removeEventListener('load', read, true);
    start.fontsBy = performance.now() + fontPause;
    fetchProgram();
    setTimeout(frame, fontPause);
    if (!document.fonts) return frame();
    Promise.all(['400', '700'].map(function(weight) {
      return document.fonts.load(weight + ' 16px "Roboto Condensed"');
    })).then(frame, frame);
  };
  document.addEventListener('readystatechange', read);
  // A style sheet's load, which reaches the document only while it is captured.
  document.addEventListener('load', read, true);
  // The loader's progress cannot be seen: it gets a bound of its own.
  start.wait('kockadobas.js has not run within 15 s', 15000);
  // The note shows only where this script runs (without it, the page says what it needs).
  document.documentElement.classList.add('kd-starting');
})();
