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

Module.showReport = function(text) {
  document.getElementById('report').textContent = text;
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

  // The player's data: a folder is a whole data directory; single files go over the game's own.
  function play(files, whole) {
    if (!files.length) return;
    Promise.all(Array.from(files).map(function(file) {
      return file.arrayBuffer().then(function(bytes) { return { name: file.name, bytes: bytes }; });
    })).then(function(read) {
      // The program's own data files stay in /data; the player's go into a directory of their own.
      var directory = '/play' + (++directories);
      FS.mkdir(directory);
      if (!whole) {
        FS.readdir('/data').forEach(function(name) {
          if (name != '.' && name != '..') FS.writeFile(directory + '/' + name, FS.readFile('/data/' + name));
        });
      }
      // The game's file names are lower case; a DOS disk's upper-case names are the same files.
      read.forEach(function(file) {
        FS.writeFile(directory + '/' + file.name.toLowerCase(), new Uint8Array(file.bytes));
      });
      playData(directory);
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
