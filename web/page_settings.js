// The page's settings of play for any data: a question's seconds (1 to 60; empty for the data's own,
// which the field shows greyed) and showing the right answer after a wrong one or none. They reach the
// game as the command line's --seconds and --show-answer do, winning over a set's own; a change starts a
// new game on the same data with them. The address's ?seconds=N and ?show-answer=1 fill them in first.
// Here too what the game plays, and a new game on other data (the player's files, a set) with them.
(function() {
  var playing = null;  // the directory of the player's files the game plays, if any
  // What the game plays: its directory, and whether that holds a question set's files.
  ChidonPage.playing = { directory: ChidonContract.bundledData, questionSet: false };

  ChidonPage.entriesOf = function(directory) {
    return FS.readdir(directory).filter(function(name) { return name != '.' && name != '..'; });
  };

  // A new game on directory with these settings; the player's files played before are let go.
  ChidonPage.playData = function(directory, questionSet) {
    var settings = ChidonPage.settings();
    ChidonPage.playing = { directory: directory, questionSet: questionSet };
    ChidonPage.callWithText(_chidon_web_play_data, directory, questionSet ? 1 : 0, settings.seconds,
                            settings.showAnswer ? 1 : 0);
    Chidon.wake('restart');
    var previous = playing;
    playing = directory == ChidonContract.bundledData ? null : directory;
    if (previous && previous != playing) {
      ChidonPage.entriesOf(previous).forEach(function(name) { FS.unlink(previous + '/' + name); });
      FS.rmdir(previous);
    }
  };

  var seconds = ChidonPage.element('seconds');
  var showAnswer = ChidonPage.element('show-answer');
  var problem = ChidonPage.element('seconds-problem');

  // The seconds the field holds, 0 for none, or NaN when it holds no whole number from 1 to 60.
  function secondsGiven() {
    var text = seconds.value.trim();
    if (!text) return 0;
    var number = Number(text);
    return Number.isInteger(number) && number >= 1 && number <= 60 ? number : NaN;
  }

  ChidonPage.settings = function() {
    var given = secondsGiven();
    return { seconds: isNaN(given) ? 0 : given, showAnswer: showAnswer.checked };
  };

  if (!isNaN(Number(ChidonPage.address.seconds)) && Number.isInteger(Number(ChidonPage.address.seconds)) &&
      Number(ChidonPage.address.seconds) >= 1 && Number(ChidonPage.address.seconds) <= 60) {
    seconds.value = ChidonPage.address.seconds;
  }
  showAnswer.checked = ChidonPage.address.showAnswer;

  function changed() {
    var bad = isNaN(secondsGiven());
    problem.hidden = !bad;
    seconds.setAttribute('aria-invalid', bad ? 'true' : 'false');
    if (bad || !Chidon.state.ready) return;
    ChidonPage.playData(ChidonPage.playing.directory, ChidonPage.playing.questionSet);
  }
  seconds.addEventListener('change', changed);
  showAnswer.addEventListener('change', changed);

  // The field's grey hint: the seconds of the data played.
  ChidonPage.on('setPlayed', function(set) {
    seconds.placeholder = String(set && set.seconds ? set.seconds : 10);
  });
})();
