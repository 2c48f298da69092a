// Keeps the course's files after the first visit, so that it opens without a network.
// Edition @ORLAMUND_VERSION@: the page asks for its big files under this name, so a kept copy
// is never of another edition.
const CACHE = 'orlamund-@ORLAMUND_VERSION@';

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('orlamund-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// Every address of the course (?go=...) is the one page.
function pageKey(request) {
  const url = new URL(request.url);
  url.search = '';
  return url.href;
}

// The page from the network while there is one, so that a new edition is seen.
function page(request) {
  return fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(pageKey(request), copy));
    }
    return response;
  }).catch(() => caches.match(pageKey(request)).then((kept) => kept || Response.error()));
}

function file(request) {
  return caches.open(CACHE).then((cache) => cache.match(request).then((kept) => kept || fetch(request)
    .then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    })));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : file(request));
});
