// The offline cache: after one visit every file of this version is kept, and the game starts
// without a network. The site's build writes the version and the file list in (scripts/web-site).
"use strict";

const VERSION = "hole-@VERSION@";
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== VERSION).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    // The page itself: a newer one when the network answers, the kept one when it does not.
    event.respondWith(fetch(request).catch(() => caches.match("./", { cacheName: VERSION })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: VERSION, ignoreSearch: true })
    .then((kept) => kept || fetch(request)));
});
