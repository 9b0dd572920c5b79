// The page's editor of question sets: the set's text in a right-to-left text area, checked by the
// converter as the teacher types (a moment after the last key), its problems listed by line; "play"
// opens it as any set is opened, "download" saves it as a .chidon file. The text is kept in the
// browser's storage, and leaving the page with changes not downloaded asks first: both in page_later.js,
// which loads this script when the editor is opened.
(function() {
  var area = ChidonPage.element('editor-text');
  var timer = 0;
  var checked = 0;  // which check is the latest, so an older answer never overwrites a newer one

  function status(name) {
    ChidonPage.say('editor-status', name ? ChidonPage.text(name) : '');
  }

  // The caret at the start of line (from 1), that line selected and in view.
  function goToLine(line) {
    var lines = area.value.split('\n');
    var start = lines.slice(0, line - 1).reduce(function(sum, text) { return sum + text.length + 1; }, 0);
    area.focus();
    area.setSelectionRange(start, start + (lines[line - 1] || '').length);
    // (A selection does not scroll a text area by itself: its rows are of even height.)
    area.scrollTop = Math.max(0, (line - 3) * area.scrollHeight / lines.length);
  }

  function check() {
    var number = ++checked;
    status('editorChecking');
    ChidonPage.checkSet(new TextEncoder().encode(area.value), false).then(function(opened) {
      if (number != checked) return;
      ChidonPage.listProblems('editor-problems', opened.problems, goToLine);
      status(!opened.playable ? 'editorProblems' : opened.problems.length ? 'editorFineWarnings' : 'editorFine');
    }, function(error) {
      if (number == checked) ChidonPage.say('editor-status', ChidonPage.text(error.message, error.values));
    });
  }

  // Typed (byTeacher) or put there by the page: kept, and checked once the typing pauses.
  function edited(byTeacher) {
    ChidonPage.keepEditorText(byTeacher);
    clearTimeout(timer);
    timer = setTimeout(check, 400);
  }
  area.addEventListener('input', function() { edited(true); });

  // The text to start from: the set the game plays, or the bundled questions as a set.
  function load() {
    var set = ChidonPage.playedSet();
    var text = set ? Promise.resolve(set.text) : fetch('bundled.chidon').then(function(response) {
      if (!response.ok) throw new Error();
      return response.text();
    });
    return text.then(function(value) {
      area.value = value;
      edited(false);
    }, function() {
      ChidonPage.say('editor-status', ChidonPage.text('setConverterMissing', { file: 'bundled.chidon' }));
    });
  }
  ChidonPage.element('editor-load').addEventListener('click', load);
  // Opened (page_later.js), the text is checked; with nothing typed yet, the bundled questions to start
  // from.
  ChidonPage.editorOpened = function() {
    if (area.value) check(); else load();
  };

  ChidonPage.element('editor-play').addEventListener('click', function() {
    ChidonPage.openSet({ name: ChidonPage.text('setFromEditor'), bytes: new TextEncoder().encode(area.value) });
  });

  ChidonPage.element('editor-download').addEventListener('click', function() {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([area.value], { type: 'application/x-chidon-set' }));
    link.download = ChidonPage.text('editorFileName');
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 0);
    ChidonPage.editorSaved();
  });
})();
