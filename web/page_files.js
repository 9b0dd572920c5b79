// The player's own data: a folder is a whole data directory; single files go over the game's own; a
// question set (.chidon) or a spreadsheet of questions (.csv) picked the same way is opened as a set
// (page_sets.js). Each pick becomes a directory of its own in the module's files, and a new game starts
// on it. Only what the game reads is taken: the names of its own data files, at the top of a picked
// folder; a file larger than the game reads is refused before it is read into memory; the files of the
// pick before are let go once the new game plays.
(function() {
  var directories = 0;
  var playing = null;  // the directory of the player's files the game plays, if any
  // What the game plays: its directory, and whether that holds a question set's files.
  ChidonPage.playing = { directory: ChidonContract.bundledData, questionSet: false };

  function entriesOf(directory) {
    return FS.readdir(directory).filter(function(name) { return name != '.' && name != '..'; });
  }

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

  // A new game on directory, with the page's settings of play (page_settings.js).
  ChidonPage.playData = function(directory, questionSet) {
    var settings = ChidonPage.settings ? ChidonPage.settings() : { seconds: 0, showAnswer: false };
    ChidonPage.playing = { directory: directory, questionSet: questionSet };
    ChidonPage.callWithText(_chidon_web_play_data, directory, questionSet ? 1 : 0, settings.seconds,
                            settings.showAnswer ? 1 : 0);
    Chidon.wake('restart');
    var previous = playing;
    playing = directory == ChidonContract.bundledData ? null : directory;
    if (previous && previous != playing) {
      entriesOf(previous).forEach(function(name) { FS.unlink(previous + '/' + name); });
      FS.rmdir(previous);
    }
  };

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

  [['folder', true], ['files', false]].forEach(function(pick) {
    var input = ChidonPage.element(pick[0]);
    ChidonPage.element(pick[0] + '-button').addEventListener('click', function() { input.click(); });
    input.addEventListener('change', function(event) {
      play(event.target.files, pick[1]);
      event.target.value = '';
    });
  });
})();
