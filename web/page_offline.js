// Installable and offline: the service worker (chidon-sw.js, made by the build with the page's files
// and their version) keeps the page's files after the first visit, so the page plays with no network; a
// new version of the page takes the old one's place on the next visit.
(function() {
  var served = location.protocol == 'http:' || location.protocol == 'https:';
  if (!served || !('serviceWorker' in navigator) || !document.querySelector('script[src]')) return;
  addEventListener('load', function() {
    navigator.serviceWorker.register('chidon-sw.js').catch(function() {
      // Without it the page plays as well, only not offline.
    });
  });
})();
