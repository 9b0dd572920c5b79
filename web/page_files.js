// The player's own data: a folder is a whole data directory; single files go over the game's own. Each
// pick becomes a directory of its own in the module's files, and a new game starts on it. Only what the
// game reads is taken: the names of its own data files, at the top of a picked folder; a file larger
// than the game reads is refused before it is read into memory; the files of the pick before are let go
// once the new game plays.
(function() {
  var directories = 0;
  var playing = null;  // the directory of the player's files the game plays, if any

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

  function playData(directory) {
    ChidonPage.callWithText(_chidon_web_play_data, directory);
    Chidon.wake('restart');
  }

  function play(files, whole) {
    if (!files.length) return;
    var bundled = ChidonContract.bundledData;
    var names = entriesOf(bundled);
    var taken = Array.from(files).filter(function(file) { return names.indexOf(gameName(file)) >= 0; });
    if (!taken.length) return note('filesNoneOfTheGames', { names: names.join(', ') });
    var tooLarge = taken.filter(function(file) { return file.size > ChidonContract.largestDataFileBytes; });
    if (tooLarge.length) {
      return note('fileTooLarge', { file: gameName(tooLarge[0]),
                                    mebibytes: ChidonContract.largestDataFileBytes / (1024 * 1024) });
    }
    Promise.all(taken.map(function(file) {
      return file.arrayBuffer().then(function(bytes) { return { name: gameName(file), bytes: new Uint8Array(bytes) }; });
    })).then(function(read) {
      var directory = '/play' + (++directories);
      FS.mkdir(directory);
      if (!whole) {
        names.forEach(function(name) { FS.writeFile(directory + '/' + name, FS.readFile(bundled + '/' + name)); });
      }
      // A picture that is no GIF at all: the game's loader says what it finds wrong in its own words, and
      // the page what the file is not.
      note('');
      read.forEach(function(file) {
        FS.writeFile(directory + '/' + file.name, file.bytes);
        var signature = String.fromCharCode.apply(null, file.bytes.subarray(0, 6));
        if (/\.gif$/.test(file.name) && signature != 'GIF87a' && signature != 'GIF89a') note('fileNotGif', { file: file.name });
      });
      var previous = playing;
      playing = directory;
      playData(directory);
      if (previous) {
        entriesOf(previous).forEach(function(name) { FS.unlink(previous + '/' + name); });
        FS.rmdir(previous);
      }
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
