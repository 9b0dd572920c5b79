// The address's options: ?seed=N, ?mute=1, ?seconds=N and ?show-answer=1 become the program's --seed N,
// --mute, --seconds N and --show-answer, which it reads as the command line does; ?set=URL names a
// question set to open (page_sets.js). Anything else in the address, and an option the program cannot
// read, is said in a line on the page, and the game starts without it.
ChidonPage.address = { seconds: '', showAnswer: false, set: '' };
Module.arguments = (function() {
  var query = new URLSearchParams(location.search);
  var args = [];
  var unknown = [];
  var switches = { mute: '--mute', 'show-answer': '--show-answer' };
  query.forEach(function(value, name) {
    if (name == 'seed' || name == 'seconds') {
      args.push('--' + name, value);
      if (name == 'seconds') ChidonPage.address.seconds = value;
    } else if (switches[name] && value == '1') {
      args.push(switches[name]);
      if (name == 'show-answer') ChidonPage.address.showAnswer = true;
    } else if (name == 'set' && value) {
      ChidonPage.address.set = value;
    } else if (!(switches[name] && value == '0')) {
      unknown.push(name + '=' + value);
    }
  });
  ChidonPage.addressProblems = unknown.map(function(part) {
    return ChidonPage.text('addressUnknown', { part: part });
  });
  return args;
})();

ChidonPage.addressProblem = function(line) {
  ChidonPage.addressProblems.push(ChidonPage.text('addressUnread', { line: line }));
  ChidonPage.say('address', ChidonPage.addressProblems.join(' '));
};
ChidonPage.say('address', ChidonPage.addressProblems.join(' '));
