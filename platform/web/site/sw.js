// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Keeps the whole site for offline use: every file cached at install, every request answered
// from the cache. The build writes the version (from the files' hashes) and the file list; a new
// version fills a cache of its own and deletes the old one whole once it takes over.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'kockadobas-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // From the server, not from an HTTP cache that may still hold the old version's files.
    return cache.addAll(FILES.map(function(file) {
      return new Request(file, {cache: 'reload'});
    }));
  }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('kockadobas-') == 0 && name != CACHE;
    }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(event) {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(hit) {
      return hit || fetch(event.request);
    });
  }));
});
