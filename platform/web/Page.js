// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The page's own part of the loader (linked with --pre-js): what it shows when the program has
// ended, and the service worker that keeps the site for offline use.

var Module = {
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
    if (!('serviceWorker' in navigator) || location.protocol == 'file:') return;
    requestAnimationFrame(function() {
      setTimeout(function() {
        navigator.serviceWorker.register('sw.js').catch(function() {});
      });
    });
  }],
};

