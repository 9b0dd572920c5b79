// The player's own data: a folder is a whole data directory; single files go over the game's own; a
// question set (.chidon) or a spreadsheet of questions (.csv) picked the same way is opened as a set
// (page_sets.js). Each pick becomes a directory of its own in the module's files, and a new game starts
// on it. Only what the game reads is taken: the names of its own data files, at the top of a picked
// folder; a file larger than the game reads is refused before it is read into memory; the files of the
// pick before are let go once the new game plays.
(function() {
  var directories = 0;
  var entriesOf = ChidonPage.entriesOf;

  // The name the game would read the file by: lower case, as a DOS disk's upper-case names are the same
  // files; none for a file in a folder below the one picked.
  function gameName(file) {
    var parts = file.webkitRelativePath ? file.webkitRelativePath.split('/') : [file.name];
    return parts.length <= 2 ? parts[parts.length - 1].toLowerCase() : null;
  }

  // The page's own word on the picked files, beside the game's report ('' for none).
  function note(name, values) {
    ChidonPage.say('files-note', name ? ChidonPage.text(name, values) : '');
  }
  ChidonPage.filesNote = note;

  // A new game on files ([{ name, bytes }]) in a directory of their own.
  ChidonPage.playFiles = function(files, questionSet) {
    var directory = '/play' + (++directories);
    FS.mkdir(directory);
    files.forEach(function(file) { FS.writeFile(directory + '/' + file.name, file.bytes); });
    ChidonPage.playData(directory, questionSet);
  };

  function tooLarge(file) {
    if (file.size <= ChidonContract.largestDataFileBytes) return false;
    note('fileTooLarge', { file: gameName(file) || file.name, mebibytes: ChidonContract.largestDataFileBytes / (1024 * 1024) });
    return true;
  }

  function play(files, whole) {
    if (!files.length) return;
    var set = Array.from(files).filter(function(file) { return /\.(chidon|csv)$/i.test(file.name); })[0];
    if (set && !whole) {
      if (tooLarge(set)) return;
      note('');
      return set.arrayBuffer().then(function(bytes) {
        ChidonPage.openSet({ name: set.name, bytes: new Uint8Array(bytes), spreadsheet: /\.csv$/i.test(set.name) });
      });
    }
    var bundled = ChidonContract.bundledData;
    var names = entriesOf(bundled);
    var taken = Array.from(files).filter(function(file) { return names.indexOf(gameName(file)) >= 0; });
    if (!taken.length) return note('filesNoneOfTheGames', { names: names.join(', ') });
    if (taken.some(tooLarge)) return;
    Promise.all(taken.map(function(file) {
      return file.arrayBuffer().then(function(bytes) { return { name: gameName(file), bytes: new Uint8Array(bytes) }; });
    })).then(function(read) {
      var given = read.map(function(file) { return file.name; });
      var files = whole ? [] : names.filter(function(name) { return given.indexOf(name) < 0; }).map(function(name) {
        return { name: name, bytes: FS.readFile(bundled + '/' + name) };
      });
      // A picture that is no GIF at all: the game's loader says what it finds wrong in its own words, and
      // the page what the file is not.
      note('');
      read.forEach(function(file) {
        var signature = String.fromCharCode.apply(null, file.bytes.subarray(0, 6));
        if (/\.gif$/.test(file.name) && signature != 'GIF87a' && signature != 'GIF89a') note('fileNotGif', { file: file.name });
      });
      if (ChidonPage.setPlayed) ChidonPage.setPlayed(null);
      ChidonPage.playFiles(files.concat(read), false);
      ChidonPage.element('screen').focus();
    });
  }

  // (The buttons and their fields are wired in page_later.js, which loads this script on a pick.)
  ChidonPage.playPicked = play;
})();
