// The game's service worker: keeps the page, its script and wasm, the manifest and the icons
// in a cache named after their contents' hash, so the game starts with no network after the
// first visit; a new build's worker (its hash differs) fills a new cache and removes the old.
// The build writes in the hash and the files (ServiceWorker.cmake).
const CACHE = 'driftgame-@DRIFTGAME_PAGE_HASH@';
const FILES = ['./', '@DRIFTGAME_PAGE_FILES@'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith('driftgame-') && n !== CACHE)
                                                        .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// From the cache first (the page's query, such as ?draw=canvas, does not matter), else the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(event.request)));
});
