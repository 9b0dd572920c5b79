// The player's own data: a folder is a whole data directory; single files go over the game's own. Each
// pick becomes a directory of its own in the module's files, and a new game starts on it.
(function() {
  var directories = 0;

  function playData(directory) {
    ChidonPage.callWithText(_chidon_web_play_data, directory);
    Chidon.wake('restart');
  }

  function play(files, whole) {
    if (!files.length) return;
    Promise.all(Array.from(files).map(function(file) {
      return file.arrayBuffer().then(function(bytes) { return { name: file.name, bytes: bytes }; });
    })).then(function(read) {
      var bundled = ChidonContract.bundledData;
      var directory = '/play' + (++directories);
      FS.mkdir(directory);
      if (!whole) {
        FS.readdir(bundled).forEach(function(name) {
          if (name != '.' && name != '..') FS.writeFile(directory + '/' + name, FS.readFile(bundled + '/' + name));
        });
      }
      // The game's file names are lower case; a DOS disk's upper-case names are the same files.
      read.forEach(function(file) {
        FS.writeFile(directory + '/' + file.name.toLowerCase(), new Uint8Array(file.bytes));
      });
      playData(directory);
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
