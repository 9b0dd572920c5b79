// What the screen says, for a screen reader: a live region holds the screen's printed texts as the
// program reads them out (logical order, the screenTexts event), one paragraph a line in reading order,
// so that a reader hears what changed. While an answer's seconds run, the count is said at the start and
// at the last three seconds only; a changed score says by how much. Where the browser has a Hebrew voice,
// the same can be spoken aloud (off until asked for).
(function() {
  var W = ChidonContract.Wait;
  var region = ChidonPage.element('live');
  var speech = ChidonPage.element('speech');
  var waiting = { wait: W.nothing, secondsLeft: 0 };
  var paragraphs = {};  // each line's paragraph, by the line's place on the screen
  var counts = {};      // the places where the seconds are counted, while that screen stands
  var voice = null;

  function placeOf(line) { return line.row + ':' + line.first; }

  // "150 NAME" becoming "200 NAME": the same line with another number says the change.
  function withChange(before, after) {
    var numbers = function(text) { return text.match(/\d+/g) || []; };
    var shape = function(text) { return text.replace(/\d+/g, '#'); };
    var was = numbers(before);
    var is = numbers(after);
    // (Digits alone, as a stake being typed, are no score.)
    if (shape(before) != shape(after) || was.length != 1 || is.length != 1 || shape(after) == '#') return after;
    var change = Number(is[0]) - Number(was[0]);
    return after + ' (' + (change > 0 ? '+' : '') + change + ')';
  }

  function speak(text) {
    if (!voice || !speech.checked || !text) return;
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.voice = voice;
    utterance.lang = voice.lang;
    window.speechSynthesis.speak(utterance);
  }

  function show(lines) {
    var places = lines.map(placeOf);
    // A line gone means a new screen: it reads whole.
    var newScreen = Object.keys(paragraphs).some(function(place) { return places.indexOf(place) < 0; });
    if (newScreen) {
      paragraphs = {};
      counts = {};
    }
    var said = [];
    var shown = [];
    lines.forEach(function(line) {
      var place = placeOf(line);
      if (waiting.wait == W.answer && /^\d+$/.test(line.text)) counts[place] = true;
      if (counts[place]) return;
      var paragraph = paragraphs[place];
      if (!paragraph) {
        paragraph = paragraphs[place] = document.createElement('p');
        paragraph.textContent = paragraph.dataset.text = line.text;
        said.push(line.text);
      } else if (paragraph.dataset.text != line.text) {
        paragraph.textContent = withChange(paragraph.dataset.text, line.text);
        paragraph.dataset.text = line.text;
        said.push(paragraph.textContent);
      }
      shown.push(paragraph);
    });
    var seconds = region.querySelector('.seconds');
    if (seconds && !newScreen) shown.push(seconds);
    region.replaceChildren.apply(region, shown);
    speak(said.join('. '));
  }

  function showSeconds(wait, before) {
    var seconds = region.querySelector('.seconds');
    if (wait.wait != W.answer) {
      if (seconds) seconds.remove();
      return;
    }
    var first = before.wait != W.answer;
    if (!first && wait.secondsLeft > 3) return;
    if (!seconds) {
      seconds = document.createElement('p');
      seconds.className = 'seconds';
      region.appendChild(seconds);
    }
    seconds.textContent = ChidonPage.text('secondsLeft', { seconds: wait.secondsLeft });
    speak(seconds.textContent);
  }

  ChidonPage.on('screenTexts', function(lines) {
    Chidon.state.screenTexts = lines;
    show(lines);
  });
  ChidonPage.on('waitingFor', function(wait) {
    var before = waiting;
    waiting = wait;
    showSeconds(wait, before);
  });

  // The voice control shows only where there is a Hebrew voice to speak with.
  function findVoice() {
    if (!window.speechSynthesis) return;
    voice = window.speechSynthesis.getVoices().filter(function(v) { return /^he/i.test(v.lang); })[0] || null;
    ChidonPage.element('speaking').hidden = !voice;
  }
  if (window.speechSynthesis) {
    findVoice();
    window.speechSynthesis.addEventListener('voiceschanged', findVoice);
  }
})();
