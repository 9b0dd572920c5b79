// The page's own buttons beside the screen: full screen (said when a frame refuses it), the sound (its
// state shown on the button: aria-pressed and its label), the program's notices, and after a farewell
// the line that says how to play again.
(function() {
  var canvas = ChidonPage.element('screen');
  var sound = ChidonPage.element('sound');

  // A click with the mouse or a tap hands the keys back to the game; a button pressed from the
  // keyboard keeps the focus where the player is.
  function backToGame(event) {
    if (event.detail > 0) canvas.focus();
  }
  ChidonPage.element('fullscreen').addEventListener('click', function(event) {
    ChidonPage.pressKey('F11', 0, false);
    backToGame(event);
  });
  sound.addEventListener('click', function(event) {
    Chidon.startAudio();
    ChidonPage.pressKey('F10', 0, false);
    backToGame(event);
  });

  ChidonPage.on('sound', function(state) {
    sound.setAttribute('aria-pressed', state.muted ? 'false' : 'true');
    sound.textContent = ChidonPage.text(state.muted ? 'soundOff' : 'soundOn');
  });

  var noticeTimer = 0;
  ChidonPage.on('notice', function(text) {
    ChidonPage.say('notice', text);
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function() { ChidonPage.say('notice', ''); }, 3000);
  });

  ChidonPage.on('fullscreenRefused', function() {
    ChidonPage.say('notice', ChidonPage.text('fullscreenRefused'));
  });

  ChidonPage.on('gameStart', function() {
    ChidonPage.element('again').hidden = true;
    ChidonPage.say('report', '');
  });
  ChidonPage.on('gameOver', function(over) {
    ChidonPage.element('again').hidden = over.ending != 'farewell';
    ChidonPage.say('report', over.report);
    if (over.ending == 'farewell') canvas.focus();
  });
})();
