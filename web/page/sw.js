// The page's service worker: on install it keeps the first screen's files in a cache named after
// this build, so the game starts and plays offline; a new build is a new cache, and the old one
// goes once the new worker takes over. Files fetched later (the draw playground's image sets) are
// kept as they arrive. The build fills in the version and the list. The page registers it after its
// first frame, so that its files come from the browser's cache (a cheap 304 each) instead of racing
// the first screen's download.
const VERSION = '/*VERSION*/';
const FIRST_SCREEN = /*FILES*/[]/*FILES*/;
const CACHE = 'glyph-run-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                    .then((cache) => cache.addAll(FIRST_SCREEN))
                    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                    .then((names) => Promise.all(names.filter((name) => name.startsWith('glyph-run-') && name !== CACHE)
                                                   .map((name) => caches.delete(name))))
                    .then(() => self.clients.claim()));
});

// The cache first (the address options of the page do not make another page), then the network;
// what the network brings that is ours is kept for the next time offline.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then((kept) => kept ||
      fetch(request).then((response) => {
        if (response.status === 200 && response.type === 'basic') cache.put(request, response.clone());
        return response;
      }))));
});
