/*
 * Checks how a command line, given as a list of words, becomes options or one line of error, and
 * that the help text agrees with what the parser takes. Tests that read several fields check for
 * an empty error first; refused lines are rows of a table, each matched by a fragment of its
 * message. The last test joins the two halves: it reads option names out of the help and feeds
 * them back to the parser. The tests share no state.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace chidon {

namespace {

using app::Options;
using app::parseOptions;

TEST(Options, TheWindowsOptionsAreRead) {
  const auto parsed = parseOptions(
      {"--data", "d", "--fullscreen", "--scale", "3", "--mute", "--integer-scale", "--seed", "-2.5"});
  // ASSERT rather than EXPECT: it leaves the test when the line is refused, so an empty result is
  // not dereferenced below.
  ASSERT_EQ(parsed.error(), "");
  const Options& o = *parsed;
  EXPECT_EQ(o.command, Options::Command::Play);
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.dataDirectory, "d");
  EXPECT_TRUE(o.window.fullscreen && o.window.mute && o.window.integerScale);
  EXPECT_EQ(o.window.scale, 3);
  // A value may start with a single dash: -2.5 is taken as the seed, while --shot in a value's
  // place counts as a missing value.
  EXPECT_EQ(o.seed, -2.5);
}

TEST(Options, TheHeadlessOptionsAreRead) {
  const auto parsed = parseOptions({"--headless", "--keys", "-", "--state", "s.json", "--shot", "p.png",
                                    "--tones", "t.txt", "--wav", "w.wav", "--seed", "7"});
  ASSERT_EQ(parsed.error(), "");
  const Options& o = *parsed;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keys, "-");
  EXPECT_EQ(o.stateFile, "s.json");
  EXPECT_EQ(o.shotFile, "p.png");
  EXPECT_EQ(o.tonesFile, "t.txt");
  EXPECT_EQ(o.wavFile, "w.wav");
  EXPECT_EQ(o.seed, 7);
  EXPECT_FALSE(o.dataDirectory.has_value());
}

TEST(Options, TheTeachersSettingsAndAQuestionSetAreRead) {
  const auto window = parseOptions({"--seconds", "60", "--show-answer", "my quiz.chidon"});
  ASSERT_EQ(window.error(), "");
  EXPECT_EQ(window->seconds, 60);
  EXPECT_TRUE(window->showAnswer);
  EXPECT_EQ(window->questionSet, "my quiz.chidon");
  EXPECT_FALSE(window->dataDirectory);
  const auto headless = parseOptions({"--headless", "--data", "d", "Q.CHIDON", "--seconds", "1"});
  ASSERT_EQ(headless.error(), "");
  EXPECT_EQ(headless->seconds, 1);
  EXPECT_FALSE(headless->showAnswer);
  EXPECT_EQ(headless->questionSet, "Q.CHIDON");
  EXPECT_EQ(headless->dataDirectory, "d");
  // Both ends of the range: 1 and 60 are accepted above, 0 and 61 are refused here, and 1.5 lies
  // between them but is not whole.
  const struct {
    const char* rule;
    std::vector<std::string> args;
    std::string said;
  } bad[] = {
      {"no seconds", {"--seconds", "0"}, "--seconds needs a whole number from 1 to 60, not \"0\""},
      {"more than a minute", {"--seconds", "61"}, "not \"61\""},
      {"seconds with a fraction", {"--seconds", "1.5"}, "not \"1.5\""},
      {"two sets", {"a.chidon", "b.chidon"}, "two question sets, \"a.chidon\" and \"b.chidon\""},
  };
  for (const auto& c : bad) {
    // An accepted line has an empty error, in which no fragment is found, so a row wrongly
    // accepted fails here too.
    EXPECT_NE(parseOptions(c.args).error().find(c.said), std::string::npos)
        << c.rule << ": " << parseOptions(c.args).error();
  }
}

// --replay is left out of the headless half, which refuses it, and --video out of the window's
// half for the same reason.
TEST(Options, RecordingStateAndShotAreForBothKindsOfRun) {
  const auto window =
      parseOptions({"--replay", "r.keys", "--record", "w.keys", "--state", "s.json", "--shot", "p.png"});
  ASSERT_EQ(window.error(), "");
  EXPECT_FALSE(window->headless);
  EXPECT_EQ(window->replayFile, "r.keys");
  EXPECT_EQ(window->recordFile, "w.keys");
  EXPECT_EQ(window->stateFile, "s.json");
  EXPECT_EQ(window->shotFile, "p.png");
  const auto headless = parseOptions({"--headless", "--record", "h.keys", "--video", "v.gif"});
  ASSERT_EQ(headless.error(), "");
  EXPECT_EQ(headless->recordFile, "h.keys");
  EXPECT_EQ(headless->videoFile, "v.gif");
}

TEST(Options, CommandsStandAlone) {
  EXPECT_EQ(parseOptions({"--help"})->command, Options::Command::Help);
  EXPECT_EQ(parseOptions({"--version"})->command, Options::Command::Version);
  const auto picture = parseOptions({"picture", "in.gif", "out.png"});
  ASSERT_EQ(picture.error(), "");
  EXPECT_EQ(picture->command, Options::Command::Picture);
  EXPECT_EQ(picture->pictureFile, "in.gif");
  EXPECT_EQ(picture->pictureOutput, "out.png");
}

struct BadCase {
  const char* rule;
  std::vector<std::string> args;
  std::string mentions;  // the error line must name this
};

TEST(BadCommandLine, IsOneLineThatSaysWhat) {
  // Near misses matter here: --state must not swallow the --shot after it as its value, and 12x
  // must not pass as 12 with the rest dropped. The last row holds a control byte and one above
  // 127, which the message must spell out as \x01 and \x80 instead of printing them raw.
  const BadCase cases[] = {
      {"an unknown option", {"--no-such-option"}, "--no-such-option"},
      {"a stray argument", {"stray"}, "stray"},
      {"a value missing at the end", {"--scale"}, "--scale needs a value"},
      {"an option where the value should be",
       {"--headless", "--state", "--shot", "x"},
       "--state needs a value"},
      {"a scale that is not a number", {"--scale", "big"}, "big"},
      {"a scale of zero", {"--scale", "0"}, "--scale"},
      {"a scale with a fraction", {"--scale", "2.5"}, "2.5"},
      {"a seed that is not a number", {"--seed", "abc"}, "abc"},
      {"a seed with trailing letters", {"--seed", "12x"}, "12x"},
      {"keys without --headless", {"--keys", "k.txt"}, "--keys needs --headless"},
      {"a tone log without --headless", {"--tones", "t.txt"}, "--tones needs --headless"},
      {"a video without --headless", {"--video", "v.gif"}, "--video needs --headless"},
      {"a replay with --headless (it plays --keys)", {"--headless", "--replay", "r.txt"}, "--replay"},
      {"a WAV file without --headless", {"--wav", "w.wav"}, "--wav needs --headless"},
      {"a window option with --headless", {"--headless", "--fullscreen"}, "--fullscreen"},
      {"an option twice", {"--data", "a", "--data", "b"}, "--data is given twice"},
      {"picture with one file", {"picture", "in.gif"}, "picture"},
      {"picture with three files", {"picture", "a", "b", "c"}, "picture"},
      {"help with an option after it", {"--help", "--mute"}, "--help stands alone, without \"--mute\""},
      {"help's short form with an argument", {"-h", "x"}, "-h stands alone"},
      {"version after an option", {"--data", "d", "--version"}, "--version stands alone, without \"--data\""},
      {"what a command stands without is quoted escaped",
       {"--version", "B\x01\x80h"},
       "--version stands alone, without \"B\\x01\\x80h\""},
  };
  for (const BadCase& c : cases) {
    const std::string error = parseOptions(c.args).error();
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.rule << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.rule;
  }
}

TEST(Help, NamesEveryOptionTheKeysAndTheExitCodes) {
  const std::string help = app::helpText();
  for (const char* item : {"--data",      "--fullscreen",
                           "--scale",     "--integer-scale",
                           "--mute",      "--seed",
                           "--headless",  "--keys",
                           "--state",     "--shot",
                           "--tones",     "--wav",
                           "--record",    "--replay",
                           "--video",     "<seed:N>",
                           "<seconds:N>", "<show-answer>",
                           "--seconds",   "--show-answer",
                           "SET.chidon",  "picture FILE OUT.png",
                           "--help",      "--version",
                           "F10",         "F11",
                           "Alt+Enter",   "F12",
                           "Esc",         "Exit codes"}) {
    EXPECT_NE(help.find(item), std::string::npos) << item;
  }
  // The spaces around the digit tie it to the start of an entry, so a digit inside a larger number
  // does not count.
  for (const char* code : {"0 ", "1 ", "2 ", "3 "})
    EXPECT_NE(help.find(std::string("  ") + code), std::string::npos);
}

TEST(Help, ListsTheOptionsTheParserTakesWithTheirValues) {
  // Every "  --name [VALUE]  help" line of the Options section, read back through the parser: an option
  // with a value refuses to go without one, a switch is taken alone (with --headless when it is one of
  // its options), and the commands stand alone.
  const std::string help = app::helpText();
  const std::size_t start = help.find("\nOptions:\n");
  ASSERT_NE(start, std::string::npos);
  // The heading with its two line ends is 10 characters, so start + 10 is where the first option's
  // line begins. The section runs up to the next blank line.
  std::istringstream lines(help.substr(start + 10, help.find("\n\n", start + 10) - start - 10));
  std::set<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 100u) << line;
    if (line.rfind("  --", 0) != 0) continue;
    std::istringstream words(line);
    std::string name;
    std::string value;
    words >> name;
    // One space after the name means a value follows, two mean the help does. In "  --mute  help"
    // the name ends at 2 + 6 = 8 and the pair of spaces is found there, so value stays empty; in "
    // --data DIR  help" the first pair is at 12, so DIR is read.
    if (line.find("  ", 2 + name.size()) != 2 + name.size()) words >> value;
    names.insert(name);
    const auto alone = parseOptions({name});
    if (name == "--help" || name == "--version") {
      EXPECT_NE(alone->command, Options::Command::Play) << name;
    } else if (!value.empty()) {
      // The message must start right after the prefix, at position 8; npos, for an option accepted
      // without its value, fails as well.
      EXPECT_EQ(alone.error().find(name + " needs a value"), 0u + std::string("chidon: ").size()) << line;
    } else {
      const auto headless = parseOptions({"--headless", name});
      // Either way will do, since a switch of the window is refused with --headless.
      EXPECT_TRUE(alone || headless) << line << ": " << alone.error() << " / " << headless.error();
    }
  }
  // Keeps the loop from passing over nothing: if no line of the help matched, names would be empty
  // and no check above would have run.
  for (const char* name : {"--data", "--scale", "--wav", "--help", "--version"}) {
    EXPECT_EQ(names.count(name), 1u) << name << " is read back from the help";
  }
}

}  // namespace

}  // namespace chidon
