// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Keeps the whole site for offline use: every file cached at install, every request for one
// answered from the cache. The build writes the version and the file list, each file with its
// hash (Subresource Integrity): an install that meets a file of another version fails, and the
// version before stays whole and in use. Each file crosses the network once on a first visit:
// the page has just loaded most of them, and the HTTP cache's copy serves when its hash is right.
// The cache's name carries the scope, so that two copies of the site on one origin keep their
// own, and the release (the project's version) that the build writes; a version that takes over
// deletes its scope's older caches, and a copy found missing or incomplete is filled again.
var VERSION = '@VERSION@';
var RELEASE = '@RELEASE@';
var FILES = @FILES@;
var SCOPE = self.registration.scope;
var PREFIX = 'kockadobas ' + SCOPE + ' ';
var CACHE = PREFIX + RELEASE + ' ' + VERSION;

// A file's key in the cache: the page by the scope's address, every other file by its name.
function key(url) {
  var path = new URL(url).pathname;
  var scope = new URL(SCOPE).pathname;
  if (path.indexOf(scope) != 0) return null;
  var name = path.slice(scope.length);
  return name == '' || name == 'index.html' ? './' : name;
}

function fetchFile(file) {
  var fresh = function() {
    return fetch(new Request(file.url, {cache: 'reload', integrity: file.integrity}));
  };
  return fetch(new Request(file.url, {cache: 'force-cache', integrity: file.integrity}))
      .catch(fresh)
      .then(function(response) {
        return response.ok ? response : fresh();
      })
      .then(function(response) {
        if (!response.ok) throw new Error(file.url + ': ' + response.status);
        return response;
      });
}

// Every file the cache does not hold yet.
function fill() {
  return caches.open(CACHE).then(function(cache) {
    return Promise.all(FILES.map(function(file) {
      return cache.match(file.url).then(function(hit) {
        return hit || fetchFile(file).then(function(response) {
          return cache.put(file.url, response);
        });
      });
    }));
  });
}

self.addEventListener('install', function(event) {
  event.waitUntil(fill().then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(PREFIX) == 0 && name != CACHE;
    }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(event) {
  if (event.request.method != 'GET') return;
  var name = key(event.request.url);
  if (name == null || !FILES.some(function(file) {
    return file.url == name;
  }))
    return;
  // Looked up without opening the cache: a worker whose version another has replaced (and
  // whose cache that one deleted) may still answer a page it controls, and would make an
  // empty cache again that no one deletes.
  event.respondWith(caches.match(name, {cacheName: CACHE}).then(function(hit) {
    if (hit) return hit;
    // The copy is missing or incomplete: the server answers, and the copy is filled again,
    // unless another version of the scope has its own.
    event.waitUntil(caches.keys().then(function(names) {
      var replaced = names.some(function(other) {
        return other.indexOf(PREFIX) == 0 && other != CACHE;
      });
      if (!replaced) return fill();
    }).catch(function() {}));
    return fetch(event.request);
  }));
});
