// The keys on the page, for a device without a keyboard (and on request, by the button "keys on the
// page"): the controls that fit what the game waits for (the program says it: the waitingFor event),
// each a button that types the key a keyboard would and carries it in data-key as a key script writes
// it. The topics and the answers are named by what the screen says.
(function() {
  var W = ChidonContract.Wait;
  var panel = ChidonPage.element('keys');
  var toggle = ChidonPage.element('touch');
  var waiting = { wait: W.nothing, escapeEnds: false, secondsLeft: 0, choices: 0 };
  var lines = [];
  var askingToEnd = false;
  var shown = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;

  function button(key, label, name, kind) {
    var control = document.createElement('button');
    control.type = 'button';
    control.dataset.key = key;
    control.textContent = label;
    if (name) control.setAttribute('aria-label', name);
    if (kind) control.className = kind;
    return control;
  }

  function row(controls, direction) {
    var line = document.createElement('div');
    line.className = 'keys-row';
    if (direction) line.dir = direction;
    controls.forEach(function(control) { line.appendChild(control); });
    return line;
  }

  // The letters in the Israeli layout's order: the rows of the keyboard from the left, each key with the
  // letter the game's name entry gives it.
  function nameKeys() {
    var letters = ChidonPage.nameLetters || {};
    var rows = ['qwertyuiop', 'asdfghjkl;', 'zxcvbnm,.'].map(function(keys) {
      return row(keys.split('').filter(function(key) { return letters[key]; }).map(function(key) {
        return button(key, letters[key], '', 'letter');
      }), 'ltr');
    });
    rows.push(row([button('<space>', ChidonPage.text('keySpace'), '', 'wide'), button('-', '-', ChidonPage.text('keyHyphen')),
                   button('<backspace>', ChidonPage.text('keyEraseName')), button('<enter>', ChidonPage.text('keyDone'))]));
    return rows;
  }

  function stakeKeys() {
    var digits = ['123', '456', '789'].map(function(keys) {
      return row(keys.split('').map(function(key) { return button(key, key, '', 'digit'); }), 'ltr');
    });
    digits.push(row([button('<backspace>', ChidonPage.text('keyErase')), button('0', '0', '', 'digit'),
                     button('<enter>', ChidonPage.text('keyEnter'))], 'ltr'));
    return digits;
  }

  // The screen's numbered lines: "NAME .1" on the menu, "ANSWER (1" for an answer (the number stands at
  // their left end, which a right-to-left reading reaches last); only the keys the game takes there (a
  // set's menu has as many as its topics).
  function numbered(pattern) {
    var found = [];
    lines.forEach(function(line) {
      var match = pattern.exec(line.text);
      if (match && Number(match[2]) >= 1 && Number(match[2]) <= waiting.choices)
        found.push(button(match[2], match[2] + '. ' + match[1], '', 'choice'));
    });
    return found.sort(function(a, b) { return a.dataset.key - b.dataset.key; });
  }

  function endKeys() {
    if (!waiting.escapeEnds) return [];
    if (!askingToEnd) {
      var end = button('', ChidonPage.text('keyEndGame'), '', 'end');
      delete end.dataset.key;
      end.addEventListener('click', function() { askingToEnd = true; show(); });
      return [row([end])];
    }
    var question = document.createElement('span');
    question.textContent = ChidonPage.text('keyEndGameAsk');
    var no = button('', ChidonPage.text('keyEndGameNo'));
    delete no.dataset.key;
    no.addEventListener('click', function() { askingToEnd = false; show(); });
    return [row([question, button('<esc>', ChidonPage.text('keyEndGameYes'), '', 'end'), no])];
  }

  function keysFor(wait) {
    switch (wait) {
      case W.yesNo: return [row([button('f', ChidonPage.text('keyYes')), button('n', ChidonPage.text('keyNo'))])];
      case W.anyKey: return [row([button('<enter>', ChidonPage.text(ended ? 'keyPlayAgain' : 'keyGoOn'))])];
      case W.name: return nameKeys();
      case W.stake: return stakeKeys();
      case W.topic: return [row(numbered(/^(.+) \.(\d)$/))];
      case W.answer: return numbered(/^(.+) \((\d)$/).map(function(control) { return row([control]); });
      default: return [];
    }
  }

  function show() {
    panel.hidden = !shown;
    document.body.classList.toggle('with-keys', shown);
    toggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
    var focused = panel.contains(document.activeElement) ? document.activeElement.dataset.key : null;
    panel.replaceChildren.apply(panel, keysFor(waiting.wait).concat(endKeys()));
    if (typeof Chidon != 'undefined') Chidon.state.keys = Array.from(panel.querySelectorAll('[data-key]')).map(function(control) { return control.dataset.key; });
    // Focus stays on the key of the same name, as a keyboard user expects after pressing it.
    var again = focused && panel.querySelector('[data-key="' + CSS.escape(focused) + '"]');
    if (again) again.focus();
  }

  // A control types as the finger or the button comes down, as a keyboard's key does, rather than at
  // the click that follows some events later. That click, and a double click of two such, belong to the
  // key pressed, wherever the keys have moved meanwhile (onto the screen, whose double click is full
  // screen); a click types only when no press did (Enter or Space on a focused control).
  var typedOnPress = false;
  var clickTaken = false;
  document.addEventListener('pointerdown', function(event) {
    var control = event.button == 0 && panel.contains(event.target) && event.target.closest('[data-key]');
    typedOnPress = !!control;
    if (!control) return;
    // Nor the mouse's events that a press makes after it, nor the focus it moves: the slow phone would
    // handle them before it shows the key's frame, and the keyboard's keys go on to the game.
    event.preventDefault();
    ChidonPage.type(control.dataset.key);
  });
  document.addEventListener('click', function(event) {
    clickTaken = typedOnPress && event.detail > 0;
    typedOnPress = false;
    if (!clickTaken) return;
    // A touch's press may not start the sound: browsers allow it from its click on.
    Chidon.startAudio();
    event.stopPropagation();
    event.preventDefault();
  }, true);
  document.addEventListener('dblclick', function(event) {
    if (clickTaken) event.stopPropagation();
  }, true);
  panel.addEventListener('click', function(event) {
    var control = event.target.closest('[data-key]');
    if (control) ChidonPage.type(control.dataset.key);
  });
  toggle.addEventListener('click', function(event) {
    shown = !shown;
    show();
    // Clicked with the mouse, the keyboard's keys go back to the game.
    if (event.detail > 0) ChidonPage.element('screen').focus();
  });

  var shownWait = null;
  function update() {
    // The menu's and the answers' keys are named by the screen's numbered lines; the rest of it (the
    // seconds counted) changes nothing.
    var named = lines.filter(function(line) { return /[.(]\d$/.test(line.text); }).map(function(line) {
      return line.text;
    });
    var key = waiting.wait + ':' + waiting.escapeEnds + ':' + waiting.choices + ':' +
              (waiting.wait == W.topic || waiting.wait == W.answer ? named.join('|') : '');
    if (key == shownWait) return;
    shownWait = key;
    show();
  }
  ChidonPage.on('waitingFor', function(wait) {
    if (wait.wait != waiting.wait) askingToEnd = false;
    waiting = wait;
    update();
  });
  ChidonPage.on('screenTexts', function(texts) {
    lines = texts;
    update();
  });
  var ended = false;  // after a farewell, a key starts the next game
  ChidonPage.on('gameOver', function(over) { ended = over.ending == 'farewell'; shownWait = null; });
  ChidonPage.on('gameStart', function() { ended = false; shownWait = null; });
  show();
})();
