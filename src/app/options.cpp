/*
 * Turns the command line into Options and writes the help text, both from the same tables of
 * rules. parseOptions walks the arguments once, finds the rule of each option, takes its value and
 * calls the rule's setter, which writes straight into the Options being built; the first mistake
 * ends the parse with a one-line error. Whether the options suit a window or a headless run is
 * judged after the walk, since --headless may come last. helpText walks the tables too, so a new
 * row in optionRules is parsed and listed at once, while the closing text on key scripts, keys and
 * exit codes is kept by hand.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "files/data_files.h"
#include "files/quiz.h"
#include "platform/common/outputs.h"
#include "runtime/output/quote.h"
#include "runtime/program.h"
#include "sets/set_name.h"

namespace chidon::app {
namespace {

using runtime::Result;

// A decimal number with an optional sign and fraction: what --seed takes.
std::optional<double> parseNumber(const std::string& text) {
  std::string_view number = text;
  // A plus is dropped here, so "+5" reaches parseDecimal as "5"; a minus is left for it to read.
  if (number.starts_with('+')) number.remove_prefix(1);
  return platform::parseDecimal(number);
}

// A whole number from lowest to highest, digits only.
std::optional<int> parseWholeNumber(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" leaves end before the x
  // and is refused, and a number too large for an int sets status. It does read a minus sign, so
  // negative numbers are turned away by the range check below.
  if (text.empty() || status != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::optional<int> parseScale(const std::string& text) {
  return parseWholeNumber(text, 1, platform::kLargestScale);
}

// The option setters: a switch ignores its (empty) value, a file option keeps it as it is.
template <std::optional<std::string> Options::*kField>
Result<void> setText(Options& options, const std::string& value) {
  // The field is a template argument, so each use of the template is an ordinary function with the
  // signature that OptionRule::set points to.
  options.*kField = value;
  return {};
}

template <bool Options::*kField>
Result<void> setSwitch(Options& options, const std::string&) {
  options.*kField = true;
  return {};
}

// The same as setSwitch for the switches that sit one level down, in options.window.
template <bool platform::WindowOptions::*kField>
Result<void> setWindowSwitch(Options& options, const std::string&) {
  options.window.*kField = true;
  return {};
}

Result<void> setSeed(Options& options, const std::string& value) {
  options.seed = parseNumber(value);
  if (!options.seed) {
    // The reason is asked for the text without its plus, the same text that parseNumber handed to
    // parseDecimal.
    return runtime::fail("--seed needs a number, not " + runtime::quoted(value) + ": " +
                         platform::whyNotDecimal(value.starts_with('+') ? value.substr(1) : value));
  }
  return {};
}

Result<void> setSeconds(Options& options, const std::string& value) {
  const std::optional<int> seconds = parseWholeNumber(value, kFewestSeconds, kMostSeconds);
  if (!seconds) {
    return runtime::fail("--seconds needs a whole number from " + std::to_string(kFewestSeconds) + " to " +
                         std::to_string(kMostSeconds) + ", not " + runtime::quoted(value));
  }
  // The range check comes first, so the narrowing keeps the value as long as kMostSeconds fits in
  // 16 bits.
  options.seconds = static_cast<std::int16_t>(*seconds);
  return {};
}

Result<void> setScale(Options& options, const std::string& value) {
  const std::optional<int> scale = parseScale(value);
  // A refused value returns before the assignment, so the window's scale is left as it was.
  if (!scale) {
    return runtime::fail("--scale needs a whole number from 1 to " + std::to_string(platform::kLargestScale) +
                         ", not " + runtime::quoted(value));
  }
  options.window.scale = *scale;
  return {};
}

// Which runs an option belongs to; one given for the other kind of run is refused. --headless is the
// headless option that makes the run headless.
enum class Runs { Both, Window, Headless };

// Shared by the option's row, the usage lines and the error messages; usageLine compares rule
// names with it to leave the option out of the brackets.
constexpr std::string_view kHeadless = "--headless";

// One option of the command line: everything the parser and --help know of it.
struct OptionRule {
  std::string name;       // as typed: "--scale"
  // Also steers the parser: when this is empty, the next argument is not taken as a value.
  std::string valueName;  // what --help calls the value that follows ("N"); empty for a switch
  Runs runs = Runs::Both;
  std::string help;  // one sentence; --help wraps it
  // parseOptions calls this without a null check, so every row must name a setter. A switch's
  // setter gets an empty string.
  Result<void> (*set)(Options& options, const std::string& value) = nullptr;
};

// Every option, in the order --help lists them.
const std::vector<OptionRule>& optionRules() {
  // Built once and kept until the program ends, so parseOptions can hold a pointer to a row. A
  // name must begin with "--", because the check for repeated options records just such words, and
  // must not occur in two rows, because the lookup keeps the last match.
  static const std::vector<OptionRule> rules{
      {"--data", "DIR|SET", Runs::Both,
       "the directory of the data files (default: the current directory when it holds them, else the "
       "data installed or built beside the program); or a question set (.chidon) or a spreadsheet (.csv) "
       "to play, as SET.chidon alone does, with the pictures of that data",
       &setText<&Options::dataDirectory>},
      {"--seed", "N", Runs::Both, "seed the random draw with N instead of the clock", &setSeed},
      {"--seconds", "N", Runs::Both,
       "give a question N seconds (1 to 60; default 10, or the question set's); wins over a set and a key "
       "script",
       &setSeconds},
      {"--show-answer", "", Runs::Both,
       "after a wrong answer or none, mark the right one on the screen while the message shows",
       &setSwitch<&Options::showAnswer>},
      {"--fullscreen", "", Runs::Window, "start in full screen",
       &setWindowSwitch<&platform::WindowOptions::fullscreen>},
      {"--scale", "N", Runs::Window,
       "window size N x " + std::to_string(platform::kWindowUnitWidth) + "x" +
           std::to_string(platform::kWindowUnitHeight) + " (1 to " + std::to_string(platform::kLargestScale) +
           "; default: fits the desktop)",
       &setScale},
      {"--integer-scale", "", Runs::Window, "scale by whole multiples only (square pixels)",
       &setWindowSwitch<&platform::WindowOptions::integerScale>},
      {"--mute", "", Runs::Window, "start with the sound off",
       &setWindowSwitch<&platform::WindowOptions::mute>},
      {"--replay", "FILE", Runs::Window,
       "play the key script FILE in real time, to watch a recorded game; the keyboard waits, but Esc stops "
       "the replay and the players go on from there",
       &setText<&Options::replayFile>},
      {std::string(kHeadless), "", Runs::Headless,
       "no window and no sound device: play a key script on a virtual clock", &setSwitch<&Options::headless>},
      {"--keys", "FILE|-", Runs::Headless,
       "the key script (- reads standard input); without it no key is pressed", &setText<&Options::keys>},
      {"--record", "FILE", Runs::Both,
       "write the keys the game takes as a key script, with their delays and the seed, as the game goes",
       &setText<&Options::recordFile>},
      {"--state", "FILE|-", Runs::Both,
       "write the game state as JSON at the end of the run (- writes it to standard output)",
       &setText<&Options::stateFile>},
      {"--shot", "FILE", Runs::Both, "save the screen as PNG at the end of the run",
       &setText<&Options::shotFile>},
      {"--tones", "FILE", Runs::Headless,
       "write one line per tone or pause: queued time, start time, Hz, seconds",
       &setText<&Options::tonesFile>},
      {"--wav", "FILE", Runs::Headless, "write the speaker's sound as a mono 16-bit WAV",
       &setText<&Options::wavFile>},
      {"--video", "FILE.gif", Runs::Headless,
       "write the run as an animated GIF at 4:3, a frame for every change of the screen at its time",
       &setText<&Options::videoFile>},
      {"--shot-dir", "DIR", Runs::Headless,
       "the key script's <shot:FILE.png> may also write under DIR (by default only under the current "
       "directory)",
       &setText<&Options::shotDirectory>},
  };
  return rules;
}

// The commands that do something else than play.
struct CommandRule {
  std::string_view word;       // "--help"
  std::string_view shortWord;  // "-h"; empty when there is none
  std::string_view arguments;  // what follows the word ("FILE OUT.png"); empty when nothing does
  Options::Command command = Options::Command::Play;
  std::string_view help;
};

// The first word of its command line, followed by exactly its two files.
constexpr CommandRule kPicture{"picture", "", "FILE OUT.png", Options::Command::Picture,
                               "draw the GIF picture FILE as the game does and save the screen as PNG"};
// Each is the whole command line: anything beside it is a mistake, not a thing to ignore.
constexpr CommandRule kStandAlone[] = {
    {"--help", "-h", "", Options::Command::Help, "show this text"},
    {"--version", "", "", Options::Command::Version, "show the version"},
};

std::string withValue(std::string_view name, std::string_view valueName) {
  // "--scale" with "N" gives "--scale N"; a switch gives its name alone.
  return valueName.empty() ? std::string(name) : std::string(name) + " " + std::string(valueName);
}

constexpr std::size_t kHelpWidth = 100;
constexpr std::size_t kHelpColumn = 19;  // where the options' help begins

// prefix followed by the items, a blank between two, wrapped before kHelpWidth onto lines indented by
// indent.
std::string wrapped(std::string prefix, const std::vector<std::string>& items, std::size_t indent) {
  std::string text;
  std::string line = std::move(prefix);
  bool first = true;
  for (const std::string& item : items) {
    // The 1 is the blank before the item: a line of 95 characters takes an item of 4 (exactly
    // 100), while one of 5 would make 101 and starts a new line. The first item stays beside the
    // prefix whatever its length, and an item is never split, so a very long one runs past the
    // width.
    if (!first && line.size() + 1 + item.size() > kHelpWidth) {
      text += line + '\n';
      line = std::string(indent, ' ') + item;
    } else {
      // The first item gets no blank, so the prefix must bring its own spacing.
      line += (first ? "" : " ") + item;
    }
    first = false;
  }
  return text + line + '\n';
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> list;
  for (std::size_t start = 0; start < text.size();) {
    // Without a further blank, find gives npos, which min turns into the end of the text; start
    // then moves past the end and the loop stops.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    // Two blanks in a row make end equal start, and no empty word is added.
    if (end > start) list.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return list;
}

// "  NAME VALUE     help..." with the help at kHelpColumn, or on the next line when the name is too long.
std::string helpLine(const std::string& label, std::string_view help) {
  std::string prefix = "  " + label;
  std::string text;
  // At least two blanks must separate the label from the help. "  --integer-scale" is 17
  // characters and just fits, as 17 + 2 = 19; "  --video FILE.gif" is 18 and gets a line of its
  // own.
  if (prefix.size() + 2 > kHelpColumn) {
    text = prefix + '\n';
    prefix.clear();
  }
  // Pads a short label up to the help column; after a long one the prefix is empty and becomes 19
  // blanks, so the help starts at the same column either way.
  prefix.resize(kHelpColumn, ' ');
  return text + wrapped(prefix, words(help), kHelpColumn);
}

// The usage line of one kind of run: its options in table order.
std::string usageLine(const std::string& start, Runs runs, const std::string& after) {
  std::vector<std::string> items;
  for (const OptionRule& rule : optionRules()) {
    // --headless is left out because the headless usage line already has it in its start, where it
    // is not optional.
    if ((rule.runs == Runs::Both || rule.runs == runs) && rule.name != kHeadless)
      items.push_back("[" + withValue(rule.name, rule.valueName) + "]");
  }
  items.push_back(after);
  // The indent counts the two blanks before start and the one after it: for "chidon" that is 6 + 3
  // = 9, so continued lines begin under the first bracket. An option and its value are one item
  // and stay on one line.
  return wrapped("  " + start + " ", items, start.size() + 3);
}

// A command that is the whole command line, given with another argument.
std::string standsAlone(const std::string& command, const std::string& other) {
  return command + " stands alone, without " + runtime::quoted(other);
}

}  // namespace

Result<Options> parseOptions(const std::vector<std::string>& args) {
  Options options;
  // Adds the program's name and the pointer to --help in one place, so the setters return the bare
  // message.
  const auto fail = [](const std::string& message) {
    return runtime::fail(runtime::withProgramName(message + " (see chidon --help)"));
  };

  // Recognized as the first word alone; anywhere else "picture" goes through the loop as an
  // ordinary argument. This comes before the loop, so the two names after it are taken as they
  // are, even when one looks like an option.
  if (!args.empty() && args.front() == kPicture.word) {
    if (args.size() != 3) {
      return fail("picture takes a picture file and the PNG to write: chidon " +
                  withValue(kPicture.word, kPicture.arguments));
    }
    options.command = kPicture.command;
    options.pictureFile = args[1];
    options.pictureOutput = args[2];
    return options;
  }

  // The lists below keep the order of the command line, so the messages after the loop name the
  // first option that does not suit the run.
  std::vector<std::string> seen;
  std::vector<std::string> headlessOnly;
  std::vector<std::string> windowOnly;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    for (const CommandRule& command : kStandAlone) {
      if (arg == command.word || (!command.shortWord.empty() && arg == command.shortWord)) {
        // Names the other argument: for "--help --mute" i is 0 and args[1] is quoted, for "--mute
        // --help" i is 1 and args[0] is. An earlier mistake in the line is reported instead, since
        // the walk goes from left to right.
        if (args.size() > 1) return fail(standsAlone(arg, args[i == 0 ? 1 : 0]));
        options.command = command.command;
        return options;
      }
    }
    for (const std::string& before : seen) {
      if (before == arg) return fail(arg + " is given twice");
    }
    // Option words alone are recorded. A value never gets here, as it is skipped together with its
    // option, so two options may have the same value; a second question set is caught further
    // down.
    if (arg.rfind("--", 0) == 0) seen.push_back(arg);

    const OptionRule* rule = nullptr;
    for (const OptionRule& candidate : optionRules()) {
      if (candidate.name == arg) rule = &candidate;
    }
    // An argument without a rule is either a mistyped option, when it starts with a dash, or the
    // one question set or spreadsheet a run may name. A lone "-" counts as an unknown option here,
    // though it is accepted as a value.
    if (rule == nullptr) {
      if (arg.rfind('-', 0) == 0) return fail("unknown option " + runtime::quoted(arg));
      if (!sets::isSetFileName(arg)) {
        return fail("unexpected argument " + runtime::quoted(arg) + " (a question set's name ends in " +
                    std::string(sets::kSetExtension) + ", a spreadsheet's in " +
                    std::string(sets::kSpreadsheetExtension) + ")");
      }
      if (options.questionSet)
        return fail("two question sets, " + runtime::quoted(*options.questionSet) + " and " +
                    runtime::quoted(arg));
      options.questionSet = arg;
      continue;
    }

    std::string value;
    if (!rule->valueName.empty()) {
      // An empty value is refused too, so a file option that is set always holds some text.
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      // Two dashes suggest that the value was forgotten: "--keys --mute" fails rather than reading
      // a file named "--mute". A single dash passes, which "--keys -" and "--seed -5" need.
      if (args[i + 1].rfind("--", 0) == 0)
        return fail(arg + " needs a value, not " + runtime::quoted(args[i + 1]));
      // Moving i on keeps the loop from reading the value as an argument of its own.
      value = args[++i];
    }
    const Result<void> set = rule->set(options, value);
    if (!set) return fail(set.error());
    // --headless lands in this list as well, which does no harm: its setter has then made
    // options.headless true, and the check below passes.
    if (rule->runs == Runs::Headless) headlessOnly.push_back(arg);
    if (rule->runs == Runs::Window) windowOnly.push_back(arg);
  }
  // Checked after the loop so that order does not matter: "--wav a.wav --headless" is accepted,
  // while "--wav a.wav" alone fails with "--wav needs --headless".
  if (!options.headless && !headlessOnly.empty())
    return fail(headlessOnly.front() + " needs " + std::string(kHeadless));
  if (options.headless && !windowOnly.empty())
    return fail(windowOnly.front() + " is for the window, not " + std::string(kHeadless));
  return options;
}

// Joins the usage lines, the options in table order, the commands and the fixed text into one
// string. It prints nothing itself.
std::string helpText() {
  std::string help = runtime::withProgramName("a Hebrew quiz game for two players") + "\n\nUsage:\n";
  help += usageLine("chidon", Runs::Window, "[SET.chidon | FILE.csv]");
  help += usageLine("chidon " + std::string(kHeadless), Runs::Headless, "[SET.chidon | FILE.csv]");
  help += "  chidon " + withValue(kPicture.word, kPicture.arguments) + '\n';
  std::string alone;
  // Gives "--help | --version"; the short words are accepted by the parser but not listed.
  for (const CommandRule& command : kStandAlone)
    alone += (alone.empty() ? "" : " | ") + std::string(command.word);
  help += "  chidon " + alone + "\n\nOptions:\n";
  for (const OptionRule& rule : optionRules())
    help += helpLine(withValue(rule.name, rule.valueName), rule.help);
  help += helpLine(withValue(kPicture.word, kPicture.arguments), kPicture.help);
  for (const CommandRule& command : kStandAlone) help += helpLine(std::string(command.word), command.help);
  // The raw string opens with a line end, which makes the blank line after the last help line. Its
  // text does not follow the code: a changed exit code, key or script token has to be changed here
  // by hand.
  help += R"(
Key scripts: tokens separated by blanks; # starts a comment; +S waits S seconds; <shot:FILE.png>
saves a screenshot (headless, under the current directory or --shot-dir; a --replay takes none);
<seed:N>, once and before the first key, seeds the game (--seed overrides it); <seconds:N> and
<show-answer>, likewise, are the teacher's settings (--seconds overrides the first); any other token
is typed key by key, with <enter> <esc> <backspace> <tab> <space> <lt> <plus> <hash> for those keys
and Hebrew letters typed as themselves. A recording names the data it was played on in its comment
"# data: DIGEST NAME"; played on other data, it says so and plays on.

Outputs are written whole or not at all: each to a file beside it, renamed onto it when complete
(--record grows as FILE.part and is renamed at the end). An output onto a file the run reads, or two
outputs onto one file, is a bad command line.

Data files: from --data DIR; without it, from the current directory when it holds them, else from the
data beside the program (an installation's share/chidon, found from the program's own directory, or a
build's data/). A question set (SET.chidon, a spreadsheet FILE.csv, or either after --data) is
checked whole before the game, every problem one line with its line in the file (a sheet's row; a
set with one is not played, exit code 1), and played over those data files' pictures.

Keys of the game:
  F                at the greeting shows the instructions; any other key goes on
  letters          in the names are typed as Hebrew letters; space, hyphen, Backspace, Enter
  digits           the stake, with Backspace and Enter
  1 to 4           the topic, then the answer
  Esc              at the stake, the topic menu or a question ends the game
  any key          leaves the instructions, the victory and the farewell screens
Keys of the window:
  F11, Alt+Enter   full screen on and off
  F12              save a screenshot (PNG) in the directory chidon was started from
  F10              sound off and on
  F8, F9           sound softer, louder
  Esc              during --replay: stops the replay, and the players go on from there

Exit codes:
  0  the game ended (farewell screen) or the window was closed
  1  an error: a data file missing or broken, a question set with a problem, a picture refused, no
     display, an output not written
  2  a bad command line or a broken key script
  3  headless: the game waits for a key and the key script has none left
  128 + N  the run was ended by signal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP or the display gone),
     its outputs written
)";
  return help;
}

}  // namespace chidon::app
