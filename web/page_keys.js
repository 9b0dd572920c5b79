// The keys that reach the game: the keyboard's, and those the page's own controls type (ChidonPage.type),
// handed to the program as KeyboardEvent.code with the modifier bits of the contract. What a key does is
// the program's business (chidon_web_key_down). In full screen Esc first leaves full screen, as players
// expect; the game's Esc is the next press.
(function() {
  var canvas = ChidonPage.element('screen');
  var stage = ChidonPage.element('stage');
  var C = ChidonContract;

  Module.preRun = (Module.preRun || []).concat([function() { Chidon.canvas = canvas; }]);

  // Calls the program's function with text as its first argument. Not through ccall: while the game
  // sleeps, ccall would take the call for one that sleeps too.
  ChidonPage.callWithText = function(functionOfText, text) {
    var stack = stackSave();
    try {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = stackAlloc(size);
      stringToUTF8(text, pointer, size);
      return functionOfText.apply(null, [pointer].concat(Array.prototype.slice.call(arguments, 2)));
    } finally {
      stackRestore(stack);
    }
  };

  ChidonPage.pressKey = function(code, modifiers, repeat) {
    if (!Chidon.state.ready) return 0;
    var result = ChidonPage.callWithText(_chidon_web_key_down, code, modifiers, repeat ? 1 : 0);
    if (result & C.gameKey) {
      Chidon.state.keysSeen += 1;
      Chidon.wake('key');
    }
    return result;
  };

  // The key of a key script's token ('a', '1', '<enter>', ...) as the keyboard's code.
  var namedCodes = { '<enter>': 'Enter', '<esc>': 'Escape', '<backspace>': 'Backspace', '<space>': 'Space',
                     '<tab>': 'Tab', '-': 'Minus', ',': 'Comma', '.': 'Period', ';': 'Semicolon', '/': 'Slash',
                     "'": 'Quote' };
  function codeOf(key) {
    if (namedCodes[key]) return namedCodes[key];
    if (/^[a-z]$/.test(key)) return 'Key' + key.toUpperCase();
    if (/^[0-9]$/.test(key)) return 'Digit' + key;
    throw new Error('no key for ' + key);
  }
  // Types the key a control carries in its data-key, as the keyboard would.
  ChidonPage.type = function(key) {
    Chidon.startAudio();
    if (Chidon.state.ended == 'farewell') {
      ChidonPage.playAgain();
      return;
    }
    ChidonPage.pressKey(codeOf(key), 0, false);
  };

  ChidonPage.playAgain = function() {
    _chidon_web_play_again();
    Chidon.wake('restart');
  };

  function modifiersOf(event) {
    return (event.shiftKey ? C.shiftBit : 0) | (event.ctrlKey ? C.controlBit : 0) | (event.altKey ? C.altBit : 0) |
           (event.metaKey ? C.metaBit : 0) | (event.getModifierState('CapsLock') ? C.capsLockBit : 0) |
           (event.getModifierState('AltGraph') ? C.altGraphBit : 0);
  }

  // The page's own controls keep their keys; everywhere else a key goes to the game first.
  function forPage(target) {
    return target && target.closest && target.closest('button, input, label, a, select, textarea, summary');
  }

  document.addEventListener('keydown', function(event) {
    if (forPage(event.target)) return;
    if (event.code == 'Escape' && document.fullscreenElement) {
      event.preventDefault();
      document.exitFullscreen();
      return;
    }
    Chidon.startAudio();
    if (ChidonPage.pressKey(event.code, modifiersOf(event), event.repeat) & C.keyTaken) event.preventDefault();
  });

  // A click starts the sound; after a farewell it starts the next game.
  canvas.addEventListener('pointerdown', function() {
    Chidon.startAudio();
    canvas.focus();
    if (Chidon.state.ended == 'farewell') ChidonPage.playAgain();
  });
  canvas.addEventListener('dblclick', function() { ChidonPage.pressKey('F11', 0, false); });

  function redraw() {
    if (typeof Chidon == 'undefined') return;  // before the library's part of the script has run
    Chidon.redrawPending = true;
    Chidon.wake('redraw');
  }
  new ResizeObserver(redraw).observe(stage);
  document.addEventListener('fullscreenchange', redraw);

  canvas.focus();
})();
