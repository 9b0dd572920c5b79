// What opens a question set, picks the player's files or edits a set (page_files.js, page_sets.js,
// page_editor.js) comes in a script of its own, chidon-sets-page.js, the first time one of them is asked
// for, so that the page's first load carries none of it; the single file opened from disk has them inside.
// Until then the buttons, the editor's text and the address's set wait here.
(function() {
  var loading = null;

  // A file of the page's sets that could not be loaded, as the page says it.
  ChidonPage.missing = function(file) {
    var error = new Error('setConverterMissing');
    error.values = { file: file };
    return error;
  };

  // Resolves once the scripts are there.
  ChidonPage.later = function() {
    if (ChidonPage.openSet) return Promise.resolve();
    if (!loading) {
      loading = new Promise(function(resolve, reject) {
        var script = document.createElement('script');
        script.src = 'chidon-sets-page.js';
        script.dataset.later = 'yes';  // (not a failure to start: page.html)
        script.onload = resolve;
        script.onerror = function() { reject(ChidonPage.missing('chidon-sets-page.js')); };
        document.head.appendChild(script);
      });
      loading.catch(function() { loading = null; });
    }
    return loading;
  };

  function failed(id) {
    return function(error) { ChidonPage.say(id, ChidonPage.text(error.message, error.values)); };
  }

  // A pick of files or of a folder (the field's list taken before it is emptied for the next pick).
  [['folder', true], ['files', false]].forEach(function(pick) {
    var input = ChidonPage.element(pick[0]);
    ChidonPage.element(pick[0] + '-button').addEventListener('click', function() { input.click(); });
    input.addEventListener('change', function(event) {
      var files = Array.from(event.target.files);
      event.target.value = '';
      ChidonPage.later().then(function() { ChidonPage.playPicked(files, pick[1]); }, failed('files-note'));
    });
  });

  // A set the address names, once the game runs.
  var started = false;
  ChidonPage.on('gameStart', function() {
    if (started) return;
    started = true;
    if (!/^#set=/.test(location.hash) && !ChidonPage.address.set) return;
    ChidonPage.later().then(function() { ChidonPage.openAddressSet(); }, failed('set-status'));
  });

  // The editor's text, kept in the browser's storage with whether it has changes not downloaded: restored
  // with the page, so that leaving it asks first even before the editor is opened again.
  var area = ChidonPage.element('editor-text');
  var details = ChidonPage.element('editor');
  var textKey = 'chidon-editor-text';
  var unsavedKey = 'chidon-editor-unsaved';
  function stored(key) {
    try {
      return localStorage.getItem(key);
    } catch (error) {
      return null;  // storage refused (a private window, a policy): the editor works without it
    }
  }
  function store(key, value) {
    try {
      if (value == null) localStorage.removeItem(key); else localStorage.setItem(key, value);
    } catch (error) {
      // as above
    }
  }
  var unsaved = stored(unsavedKey) == '1';
  area.value = stored(textKey) || '';

  ChidonPage.keepEditorText = function(byTeacher) {
    if (byTeacher) {
      unsaved = true;
      store(unsavedKey, '1');
    }
    store(textKey, area.value);
  };
  ChidonPage.editorSaved = function() {
    unsaved = false;
    store(unsavedKey, null);
  };
  details.addEventListener('toggle', function() {
    if (details.open) ChidonPage.later().then(function() { ChidonPage.editorOpened(); }, failed('editor-status'));
  });

  addEventListener('beforeunload', function(event) {
    if (!unsaved || !area.value) return;
    event.preventDefault();
    event.returnValue = ChidonPage.text('editorUnsaved');
  });
})();
