// The page's service worker, made by the build (web/site.cmake) with the site's files and their version:
// it keeps those files, answers from them first, and a new version (other files, so another version)
// replaces the old cache when the browser finds it on the next visit.
var VERSION = '@VERSION@';
var FILES = [@FILES@];
var CACHE = 'chidon-' + VERSION;

self.addEventListener('install', function(event) {
  // From the site itself, not the browser's own cache, which may hold the old version's files.
  var fresh = FILES.map(function(file) { return new Request(file, { cache: 'reload' }); });
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(fresh); })
    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.indexOf('chidon-') == 0 && name != CACHE; })
      .map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function(found) {
      return found || fetch(event.request);
    });
  }));
});
