// Keeps the game on the phone: the page, the program and the first download
// when the worker installs, and every other file of the game the first time
// the game fetches it, so that after one visit it starts and plays with no
// connection. The cache's name carries the build's version (web/build.sh
// writes it in), and a new version replaces the old cache whole once it has
// every file of the first download.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'vandro-' + VERSION;
var FIRST = ['./', 'index.html', 'vandro.js', 'vandro.wasm', 'vandro-data.js', 'vandro.data',
             'manifest.webmanifest', 'icons/vandro.png', 'icons/vandro_512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The page has just fetched these: the browser's own cache answers, or
    // the server says they have not changed.
    return cache.addAll(FIRST);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('vandro-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files come from the cache, and from the network only the
// first time (then they are kept). The page is asked for with whatever
// address it was opened with; its one copy answers them all.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(page ? './' : request, {ignoreSearch: page}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && !page) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});

// The page names the files it fetched before this worker took it over (the
// first visit's); those not kept yet are fetched again, from the browser's
// own cache where it has them.
self.addEventListener('message', function (event) {
  var urls = event.data && event.data.keep;
  if (!Array.isArray(urls)) return;
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(urls.map(function (u) {
      var url = new URL(u, self.location.href);
      if (url.origin !== self.location.origin) return null;
      url.search = '';
      var page = url.pathname === new URL('./', self.location.href).pathname;
      return cache.match(page ? './' : url.href).then(function (hit) {
        return hit || cache.add(page ? './' : url.href).catch(function () {});
      });
    }));
  }));
});
