// The page around the game, put in front of the program's script: the address's ?seed=N and ?mute=1,
// the keys and clicks that reach the game, the buttons, and the player's own data files. What a key
// does is the program's business (chidon_web_key_down); this file only hands the page's events over.

Module.arguments = (function() {
  var query = new URLSearchParams(location.search);
  var args = [];
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.get('mute') == '1') args.push('--mute');
  return args;
})();

Module.showNotice = function(text) {
  var notice = document.getElementById('notice');
  notice.textContent = text;
  clearTimeout(Module.noticeTimer);
  Module.noticeTimer = setTimeout(function() { notice.textContent = ''; }, 3000);
};

// The game's report, and under it the page's own word on the player's files, when it has one.
Module.showReport = function(text) {
  document.getElementById('report').textContent = [text, Module.pageNote || ''].filter(Boolean).join('\n');
};

(function() {
  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var KEY_TAKEN = 1;
  var GAME_KEY = 2;
  var directories = 0;

  Module.preRun = (Module.preRun || []).concat([function() { Chidon.canvas = canvas; }]);

  // Calls the program's function with text as its first argument. Not through ccall: while the game
  // sleeps, ccall would take the call for one that sleeps too.
  function callWithText(functionOfText, text) {
    var stack = stackSave();
    try {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = stackAlloc(size);
      stringToUTF8(text, pointer, size);
      return functionOfText.apply(null, [pointer].concat(Array.prototype.slice.call(arguments, 2)));
    } finally {
      stackRestore(stack);
    }
  }

  function playData(directory) {
    Chidon.dataDirectory = directory;
    callWithText(_chidon_web_play_data, directory);
    Chidon.wake('restart');
  }

  function pressKey(code, modifiers, repeat) {
    if (!Chidon.state.ready) return 0;
    var result = callWithText(_chidon_web_key_down, code, modifiers, repeat ? 1 : 0);
    if (result & GAME_KEY) {
      Chidon.state.keysSeen += 1;
      Chidon.wake('key');
    }
    return result;
  }

  function modifiersOf(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
           (event.getModifierState('CapsLock') ? 16 : 0) | (event.getModifierState('AltGraph') ? 32 : 0);
  }

  // The page's own controls keep their keys; everywhere else a key goes to the game first.
  function forPage(target) {
    return target && target.closest && target.closest('button, input, label, a, select, textarea');
  }

  document.addEventListener('keydown', function(event) {
    if (forPage(event.target)) return;
    Chidon.startAudio();
    if (pressKey(event.code, modifiersOf(event), event.repeat) & KEY_TAKEN) event.preventDefault();
  });

  // A click starts the sound; after a farewell it starts the next game.
  canvas.addEventListener('pointerdown', function() {
    Chidon.startAudio();
    canvas.focus();
    if (Chidon.state.ended == 'farewell') playData(Chidon.dataDirectory);
  });
  canvas.addEventListener('dblclick', function() { pressKey('F11', 0, false); });
  document.getElementById('fullscreen').addEventListener('click', function() {
    pressKey('F11', 0, false);
    canvas.focus();
  });
  document.getElementById('sound').addEventListener('click', function() {
    Chidon.startAudio();
    pressKey('F10', 0, false);
    canvas.focus();
  });

  function redraw() {
    Chidon.redrawPending = true;
    Chidon.wake('redraw');
  }
  new ResizeObserver(redraw).observe(stage);
  document.addEventListener('fullscreenchange', redraw);

  // The player's data: a folder is a whole data directory; single files go over the game's own. Only
  // what the game reads is taken: the names of its own data files (those in /data), at the top of a
  // picked folder; a file larger than the game reads (runtime/files.h: 16 MiB) is refused before it is
  // read into memory. The files of the upload before are removed once the new game plays.
  var LARGEST_FILE_BYTES = 16 * 1024 * 1024;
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

  function play(files, whole) {
    var names = entriesOf('/data');
    var taken = Array.from(files).filter(function(file) { return names.indexOf(gameName(file)) >= 0; });
    if (!taken.length) {
      Module.pageNote = '';
      Module.showReport('none of the picked files is one the game reads (' + names.join(', ') +
                        '), at the top of the folder picked');
      return;
    }
    var tooLarge = taken.filter(function(file) { return file.size > LARGEST_FILE_BYTES; });
    if (tooLarge.length) {
      Module.pageNote = '';
      Module.showReport('chidon: ' + gameName(tooLarge[0]) + ': is larger than 16 MiB, too large for a data file');
      return;
    }
    Promise.all(taken.map(function(file) {
      return file.arrayBuffer().then(function(bytes) { return { name: gameName(file), bytes: new Uint8Array(bytes) }; });
    })).then(function(read) {
      // The program's own data files stay in /data; the player's go into a directory of their own.
      var directory = '/play' + (++directories);
      FS.mkdir(directory);
      if (!whole) {
        entriesOf('/data').forEach(function(name) {
          FS.writeFile(directory + '/' + name, FS.readFile('/data/' + name));
        });
      }
      // A picture that is no GIF at all: the game's loader says what it finds wrong in its own words; the
      // page says what the file is not.
      Module.pageNote = '';
      read.forEach(function(file) {
        FS.writeFile(directory + '/' + file.name, file.bytes);
        var signature = String.fromCharCode.apply(null, file.bytes.subarray(0, 6));
        if (/\.gif$/.test(file.name) && signature != 'GIF87a' && signature != 'GIF89a' && !Module.pageNote) {
          Module.pageNote = file.name + ' is not a GIF picture at all: it does not begin as one (GIF87a or GIF89a)';
        }
      });
      var previous = playing;
      playing = directory;
      playData(directory);
      if (previous) {
        entriesOf(previous).forEach(function(name) { FS.unlink(previous + '/' + name); });
        FS.rmdir(previous);
      }
      canvas.focus();
    });
  }
  document.getElementById('folder').addEventListener('change', function(event) {
    play(event.target.files, true);
    event.target.value = '';
  });
  document.getElementById('files').addEventListener('change', function(event) {
    play(event.target.files, false);
    event.target.value = '';
  });

  canvas.focus();
})();
