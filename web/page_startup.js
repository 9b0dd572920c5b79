// Until the game's first frame: the loading indicator, and every way the page can fail to start said on
// the page in Hebrew, with its cause and what to do (a file of the page missing, a security policy that
// refuses WebAssembly, index.html opened from disk, a browser without WebAssembly).
(function() {
  var failed = false;

  function fail(name, values) {
    if (failed) return;
    failed = true;
    ChidonPage.element('loading').hidden = true;
    ChidonPage.say('failure', ChidonPage.text(name, values));
    ChidonPage.failure = name;
  }
  ChidonPage.fail = fail;
  ChidonPage.on('firstFrame', function() { ChidonPage.element('loading').hidden = true; });

  function fileName(url) {
    return String(url).replace(/[?#].*$/, '').replace(/^.*\//, '');
  }

  // The module comes inside the page itself only in the single file made to be opened from disk.
  var singleFile = !document.querySelector('script[src]');
  if (location.protocol == 'file:' && !singleFile) fail('failOpenedFromDisk');
  if (typeof WebAssembly != 'object') fail('failNoWebAssembly');

  document.addEventListener('securitypolicyviolation', function(event) {
    if (/wasm|eval/.test(event.blockedURI + ' ' + event.violatedDirective)) fail('failPolicy');
  });
  Module.onAbort = function(what) {
    var reason = String(what);
    if (/Content Security Policy|unsafe-eval/.test(reason)) {
      fail('failPolicy');
    } else if (/fetching of the wasm|failed to load wasm/.test(reason)) {
      fail('failMissingFile', { file: fileName(wasmBinaryFile) });
    } else if (/WebAssembly/.test(reason) && typeof WebAssembly != 'object') {
      fail('failNoWebAssembly');
    } else {
      fail('failStart', { reason: reason });
    }
  };
})();
