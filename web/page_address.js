// The address's options: ?seed=N and ?mute=1 become the program's --seed N and --mute, which it reads as
// the command line does; anything else in the address, and an option the program cannot read, is said in
// a line on the page, and the game starts without it.
Module.arguments = (function() {
  var query = new URLSearchParams(location.search);
  var args = [];
  var unknown = [];
  query.forEach(function(value, name) {
    if (name == 'seed') {
      args.push('--seed', value);
    } else if (name == 'mute' && value == '1') {
      args.push('--mute');
    } else if (!(name == 'mute' && value == '0')) {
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
