// Keeps every file of the edition, so that it starts with no network after
// one visit. The build writes the list (every file of the site) and the
// version (a digest of every file), so that a changed site replaces the old
// files.
const VERSION = 'tellora-web-@SITE_DIGEST@';
const FILES = ['./', @SITE_FILES@];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(VERSION).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first: a file kept is never fetched again.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(VERSION).then((c) =>
    c.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request))));
});
