// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The page's own part of the loader (linked with --pre-js): what it shows when the program has
// ended, and the service worker that keeps the site for offline use.

var Module = {
  // Kilép: the elements are gone by now. An installed app's window closes; a browser's tab
  // may not be closed by the page, so it says that the program has ended and how to start it.
  onExit: function(status) {
    document.documentElement.dataset.exitStatus = status;
    if (!matchMedia('(display-mode: browser)').matches || window.opener) window.close();
    var ended = document.createElement('p');
    ended.className = 'kd-ended';
    ended.setAttribute('role', 'status');
    ended.textContent =
        'A Kockadobás véget ért. Újraindításához töltsd be újra az oldalt.';
    document.getElementById('kockadobas').appendChild(ended);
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

