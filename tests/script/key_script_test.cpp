/*
 * Checks how the text of a key script becomes keys, shots, a seed and settings, and how a bad
 * token is reported. The same text goes in by three ways: parseKeyScript gives the whole list of
 * events, checkKeyScript keeps the text with its seed, settings and number of keys, and
 * KeyScriptReader gives one event per call. Most tests walk a table of cases whose rule is printed
 * on failure, and the error table holds the first two ways to the same message. Two tests go the
 * other way too, writing text with dataComment, settingsTokens and keyToken and parsing it back.
 */
#include "script/key_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace chidon {

namespace {

using script::checkKeyScript;
using script::dataComment;
using script::KeyScriptReader;
using script::parseKeyScript;
using script::RecordedData;
using script::ScriptEvent;
using script::ScriptSettings;
using script::settingsTokens;

// An event written compactly: a key byte with its offset, or a shot file with its offset.
struct Expected {
  // Chooses which of the fields below counts: file for a shot, key for a key. The other one stays
  // at its default and is not compared.
  bool shot = false;
  double offset = 0;
  int key = 0;
  std::string file;
};
Expected key(int k, double offset = 0) {
  // The braces fill the fields in the order Expected declares them, here and in shot(), so the two
  // makers depend on that order.
  return {false, offset, k, {}};
}
Expected shot(std::string file, double offset = 0) {
  return {true, offset, 0, std::move(file)};
}

struct ParseCase {
  const char* rule;
  std::string script;
  std::vector<Expected> events;
};

TEST(KeyScriptParse, GivesTheEventsInScriptOrder) {
  // Offsets count from the key before, and a shot does not start the count again: in "+1
  // <shot:a.png> +2 x" the shot stands at 1 and x at 1 + 2 = 3. Only a key sets it back to zero,
  // so the shot right after x has 0. A seed leaves the sum alone in the same way, and "+2
  // <shot:s.png> <seed:7> +1 a" puts a at 3. The longest sum allowed is 86400 seconds, reached
  // here both by one delay and by two.
  const ParseCase cases[] = {
      {"each character of a token is one key", "abc<enter>", {key('a'), key('b'), key('c'), key(13)}},
      {"named keys in any letter case",
       "<ENTER><Esc><backspace><TAB><space><lt><Plus><hash>",
       {key(13), key(27), key(8), key(9), key(' '), key('<'), key('+'), key('#')}},
      {"delays add up and count only until the next key",
       "+2 a +1.5 +0.5 b c",
       {key('a', 2), key('b', 2), key('c', 0)}},
      {"a delay with no digits before the point", "+.25 x", {key('x', 0.25)}},
      {"the delays between two keys may add up to a day",
       "+86000 +400 a +86400 b",
       {key('a', 86400), key('b', 86400)}},
      {"a comment runs to the end of its line only", "a #skip <bogus> +x\n b", {key('a'), key('b')}},
      {"# and > inside a token are typed", "a#b>", {key('a'), key('#'), key('b'), key('>')}},
      {"Hebrew letters in UTF-8 are their code page 862 bytes, in typing order",
       "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\x90\xd7\xaa",  // shalom, alef tav
       {key(0x99), key(0x8C), key(0x85), key(0x8D), key(0x80), key(0x9A)}},
      {"shots take the delays before them and keep their place among the keys",
       "+1 <shot:a.png> +2 x <SHOT:dir/b.png> y",
       {shot("a.png", 1), key('x', 3), shot("dir/b.png", 0), key('y', 0)}},
      {"CR LF line ends and tabs are white space", "a\r\n\tb\r\n", {key('a'), key('b')}},
      {"an empty script has no events", "  \n # only a comment\n", {}},
      {"a seed is no event and leaves the delays as they are",
       "+2 <shot:s.png> <seed:7> +1 a",
       {shot("s.png", 2), key('a', 3)}},
  };
  for (const ParseCase& c : cases) {
    const auto script = parseKeyScript(c.script, "keys.txt");
    ASSERT_EQ(script.error(), "") << c.rule;
    // Stops the test when the counts differ, since the loop below indexes both lists by the length
    // of the expected one.
    ASSERT_EQ(script->events.size(), c.events.size()) << c.rule;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const ScriptEvent& got = script->events[i];
      const Expected& want = c.events[i];
      SCOPED_TRACE(std::string(c.rule) + ", event " + std::to_string(i));
      EXPECT_EQ(got.kind, want.shot ? ScriptEvent::Kind::Shot : ScriptEvent::Kind::Key);
      // Offsets may be sums of several delays, so the comparison allows for the last bits of
      // rounding.
      EXPECT_DOUBLE_EQ(got.offsetSeconds, want.offset);
      if (want.shot) {
        EXPECT_EQ(got.file, want.file);
      } else {
        EXPECT_EQ(got.key, want.key);
      }
    }
  }
}

struct ErrorCase {
  const char* rule;
  std::string script;
  std::string message;            // the whole line
  // Stands last so that a case may leave it out; only the case with a line end in the file name
  // sets it.
  std::string name = "keys.txt";  // what the script is called
};

TEST(KeyScriptError, NamesTheLineAndTheToken) {
  // A message quotes the whole token, even when only a part of it is wrong, and gives the line the
  // token stands on, counted from 1 with blank lines included. Quoted text is cut after 40
  // characters: for the ten million x's that is "<" and 39 of them, then "...". The case with a
  // NUL byte gives its length, 4, because a string built from the bare literal would end at the
  // NUL. In the case of two delays round a shot, +86400 alone is allowed; the sum 86400.5 is not,
  // and the token that passes the limit is the one named.
  const ErrorCase cases[] = {
      {"an unknown name in angle brackets", "n <bogus> abc", "keys.txt:1: bad token \"<bogus>\""},
      {"an unknown name inside a token", "a\nab<f1>c", "keys.txt:2: bad token \"ab<f1>c\""},
      {"an angle bracket never closed", "x<enter", "keys.txt:1: bad token \"x<enter\""},
      {"a delay that is not a number", "a\n\n+x", "keys.txt:3: bad token \"+x\""},
      {"a delay with nothing after the plus", "+", "keys.txt:1: bad token \"+\""},
      {"a delay with two points", "+1.2.3", "keys.txt:1: bad token \"+1.2.3\""},
      {"a negative delay", "+-1", "keys.txt:1: bad token \"+-1\""},
      {"a shot without a file", "<shot:>", "keys.txt:1: bad token \"<shot:>\""},
      {"a shot inside a token", "x<shot:a.png>", "keys.txt:1: bad token \"x<shot:a.png>\""},
      {"a letter outside Hebrew is shown as the UTF-8 it is", "caf\xc3\xa9",
       "keys.txt:1: bad token \"caf\xc3\xa9\""},
      {"broken UTF-8 is shown escaped", "a\xd7", "keys.txt:1: bad token \"a\\xd7\""},
      {"a control character is shown escaped", "a\x01", "keys.txt:1: bad token \"a\\x01\""},
      {"NUL and 0xFF bytes are shown escaped", std::string("<\0\xff>", 4),
       "keys.txt:1: bad token \"<\\x00\\xff>\""},
      {"quotes and backslashes in a token are escaped", "<a\"b\\>", "keys.txt:1: bad token \"<a\\\"b\\\\>\""},
      {"a long token is cut after 40 characters", "<" + std::string(10 << 20, 'x') + ">",
       "keys.txt:1: bad token \"<" + std::string(39, 'x') + "...\""},
      {"a file name with a line end is escaped in the message", "ok\n<bogus>",
       "keys\\nfile:2: bad token \"<bogus>\"", "keys\nfile"},
      {"a delay longer than any game", "a\n+10000000000000 b",
       "keys.txt:2: bad token \"+10000000000000\" (a wait of more than a day)"},
      {"delays that add up to more than a day before one key", "+86400 <shot:a.png> +0.5 b",
       "keys.txt:1: bad token \"+0.5\" (a wait of more than a day)"},
      {"a seed after the first key", "<shot:a.png>\nn <seed:3>",
       "keys.txt:2: bad token \"<seed:3>\" (a seed after the first key)"},
      {"a second seed", "<seed:1>\n+1\n<seed:1>", "keys.txt:3: bad token \"<seed:1>\" (a second seed)"},
      {"a seed that is not a number", "<seed:soon>",
       "keys.txt:1: bad token \"<seed:soon>\" (a number here is digits with at most one point)"},
      {"a seed with an exponent says so", "<seed:1e400>",
       "keys.txt:1: bad token \"<seed:1e400>\" (it has an exponent; a number here is digits with at most one "
       "point)"},
      {"a seed beyond any number says so", "<seed:1" + std::string(400, '0') + ">",
       "keys.txt:1: bad token \"<seed:1000000000000000000000000000000000...\" (too large a number)"},
      {"a seed without its number", "<seed:>", "keys.txt:1: bad token \"<seed:>\""},
  };
  for (const ErrorCase& c : cases) {
    // Parsing stops at the first bad token and gives no events at all, so good keys before it,
    // such as the n in "n <bogus> abc", are not handed out either.
    const auto script = parseKeyScript(c.script, c.name);
    EXPECT_EQ(script.error(), c.message) << c.rule;
    EXPECT_FALSE(script) << c.rule << ": no events";
    // The check before a run must refuse just what the parser refuses and in the same words, or a
    // script could pass the check and then fail in the game.
    EXPECT_EQ(checkKeyScript(c.script, c.name).error(), c.message) << c.rule << ": the check before a run";
  }
}

TEST(KeyScriptError, NamesStandardInputAsDash) {
  EXPECT_EQ(parseKeyScript("<nope>", "-").error(), "-:1: bad token \"<nope>\"");
}

TEST(KeyScriptSeed, IsTheNumberOfTheOneSeedBeforeTheFirstKey) {
  struct Case {
    const char* rule;
    std::string script;
    std::optional<double> seed;
  };
  // The seed is compared exactly and may be negative, unlike a delay, where "+-1" is an error. The
  // last case is a time of day: 12:34:56 is 12 * 3600 + 34 * 60 + 56 = 45296 seconds, and its nine
  // decimals must survive the parsing.
  const Case cases[] = {
      {"no seed token: none", "abc +1 <shot:x.png>", std::nullopt},
      {"a whole number", "<seed:7> a", 7},
      {"--seed's numbers: a sign and a fraction, in any letter case", "# made by hand\n+2 <SEED:-2.5> a",
       -2.5},
      {"the clock's seconds of the day, exactly", "<seed:45296.123456789>", 45296.123456789},
  };
  for (const Case& c : cases) {
    const auto script = parseKeyScript(c.script, "keys.txt");
    ASSERT_EQ(script.error(), "") << c.rule;
    EXPECT_EQ(script->seed, c.seed) << c.rule;
  }
}

TEST(KeyScriptSettings, AreTheTokensOfTheTeachersSettingsAndTheCommentThatNamesTheData) {
  struct Case {
    const char* rule;
    std::string script;
    std::optional<int> seconds;
    bool showAnswer;
    std::optional<RecordedData> data;
  };
  // The data comment is matched strictly: without the blank after "data:", or with a word that is
  // not hex, it is an ordinary comment and no error. Capital hex digits come back as small ones,
  // so digests can be compared as text. The carriage return of a CR LF line end is no part of the
  // name.
  const Case cases[] = {
      {"none of them", "# a comment\nabc", std::nullopt, false, std::nullopt},
      {"the seconds and the answer shown, in any letter case", "<Seconds:15> <SHOW-ANSWER> a", 15, true,
       std::nullopt},
      {"the data a recording names", "# data: 08539290DE08ab02 my quiz.chidon\r\n<seed:1> a", std::nullopt,
       false, RecordedData{"my quiz.chidon", "08539290de08ab02"}},
      {"the first comment that names the data", "# data: 01 a.chidon\n# data: 02 b.chidon\nx", std::nullopt,
       false, RecordedData{"a.chidon", "01"}},
      {"a comment of another form names none", "# data: not hex\n# data:01 x\nx", std::nullopt, false,
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto checked = checkKeyScript(c.script, "keys.txt");
    ASSERT_EQ(checked.error(), "") << c.rule;
    EXPECT_EQ(checked->settings.seconds, c.seconds) << c.rule;
    EXPECT_EQ(checked->settings.showAnswer, c.showAnswer) << c.rule;
    EXPECT_EQ(checked->settings.data, c.data) << c.rule;
  }
  // Only the first case gives the whole message. The others give a piece of it, which is why the
  // loop searches instead of comparing.
  const struct {
    const char* rule;
    std::string script;
    std::string error;
  } errors[] = {
      {"no seconds", "<seconds:0>",
       "keys.txt:1: bad token \"<seconds:0>\" (seconds are a whole number from 1 to 60)"},
      {"more than a minute", "<seconds:61>", "(seconds are a whole number from 1 to 60)"},
      {"seconds after the first key", "a <seconds:15>", "bad token \"<seconds:15>\" (after the first key)"},
      {"the answer shown twice", "<show-answer> <show-answer>", "bad token \"<show-answer>\" (given twice)"},
  };
  for (const auto& c : errors) {
    const auto checked = checkKeyScript(c.script, "keys.txt");
    EXPECT_NE(checked.error().find(c.error), std::string::npos) << c.rule << ": " << checked.error();
  }
  // What a recording writes reads back as it was.
  ScriptSettings written{12, true, RecordedData{"שאלות\nשלי.chidon", "0123456789abcdef"}};
  // The comment comes first and has to end its own line, or the settings and the key after it
  // would be swallowed by it. The settings stand before the key because they are refused after it.
  const auto back = checkKeyScript(dataComment(*written.data) + settingsTokens(written) + " a", "keys.txt");
  ASSERT_EQ(back.error(), "");
  EXPECT_EQ(back->settings.seconds, 12);
  EXPECT_TRUE(back->settings.showAnswer);
  ASSERT_TRUE(back->settings.data);
  EXPECT_EQ(back->settings.data->digest, "0123456789abcdef");
  // Reading does not undo the escape: the name comes back with a backslash and an n where the line
  // end was.
  EXPECT_EQ(back->settings.data->name, "שאלות\\nשלי.chidon") << "a line end in a name stays on its line";
}

TEST(KeyScriptCheck, KeepsTheTextWithItsSeedAndItsNumberOfKeys) {
  struct Case {
    const char* rule;
    std::string script;
    std::optional<double> seed;
    std::size_t keys;
  };
  // Keys are counted after decoding, not in bytes: the shin in the last case is two bytes of UTF-8
  // and one key, which makes 2 with the a. In the second case a, b, c and Enter make 4.
  const Case cases[] = {
      {"nothing but a comment: no keys", "  # nothing\n", std::nullopt, 0},
      {"each character of a token is a key; a shot and a delay are none", "abc<enter> +1 <shot:a.png>",
       std::nullopt, 4},
      {"the seed, wherever it stands before the first key", "+2 <seed:7> a \xd7\xa9", 7, 2},
  };
  for (const Case& c : cases) {
    const auto checked = checkKeyScript(c.script, "keys.txt");
    ASSERT_EQ(checked.error(), "") << c.rule;
    // The text is kept byte for byte, comments and white space included.
    EXPECT_EQ(checked->text, c.script) << c.rule;
    EXPECT_EQ(checked->name, "keys.txt") << c.rule;
    EXPECT_EQ(checked->seed, c.seed) << c.rule;
    EXPECT_EQ(checked->keyCount, c.keys) << c.rule;
  }
}

TEST(KeyScriptReader, GivesOneEventAtATimeAndNoKeyOfABrokenToken) {
  KeyScriptReader reader("<seed:5> ab +1 <shot:s.png>\n c<nope> d", "keys.txt");
  // Two layers: the outer result holds an error or a value, and that value is empty once the
  // script has ended. Both have to be looked at before the event is used.
  const auto a = reader.next();
  ASSERT_EQ(a.error(), "");
  ASSERT_TRUE(a->has_value());
  EXPECT_EQ((*a)->key, 'a');
  EXPECT_EQ(reader.seed(), 5) << "the seed is passed on the way to the first key";
  const auto b = reader.next();
  // The outer result is tested first, since reaching into a failed one is not allowed.
  ASSERT_TRUE(b && b->has_value());
  EXPECT_EQ((*b)->key, 'b') << "the second key of the same token";
  const auto shot = reader.next();
  ASSERT_TRUE(shot && shot->has_value());
  EXPECT_EQ((*shot)->file, "s.png");
  EXPECT_DOUBLE_EQ((*shot)->offsetSeconds, 1);
  // The broken token's first key is not given: the whole token is the error.
  EXPECT_EQ(reader.next().error(), "keys.txt:2: bad token \"c<nope>\"");
  // Asked twice, to show that the end is lasting and that the error is reported just once.
  for (int i = 0; i < 2; ++i) {
    const auto after = reader.next();
    ASSERT_EQ(after.error(), "") << "after the failure, the end";
    EXPECT_FALSE(after->has_value()) << "d is never read";
  }
}

TEST(KeyToken, TypesEveryKeyTheGameCanGetAndNothingElse) {
  // The keys the game can get: printable ASCII, Enter, Backspace, Esc, Tab and the 27 Hebrew letters.
  int typed = 0;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never reach 256.
  for (int byte = 0; byte < 256; ++byte) {
    const auto key = static_cast<std::uint8_t>(byte);
    const bool gameKey = (byte >= 0x20 && byte < 0x7F) || byte == 13 || byte == 8 || byte == 27 ||
                         byte == 9 || (byte >= 0x80 && byte <= 0x9A);
    const std::optional<std::string> token = script::keyToken(key);
    ASSERT_EQ(token.has_value(), gameKey) << "byte " << byte;
    if (!token) continue;
    ++typed;
    // The token types the key alone wherever a recording writes it: on its own, after a delay, and at
    // the start of a token with another key after it.
    const std::pair<std::string, std::size_t> scripts[] = {
        {*token, 1}, {"+1 " + *token, 1}, {*token + "x", 2}};
    // The three places differ in what they could break: a bare "+" starts a delay, a "#" at the
    // start of a token starts a comment, and a token that takes in the x after it would give one
    // event instead of two.
    for (const auto& [script, events] : scripts) {
      const auto parsed = parseKeyScript(script, "recorded");
      ASSERT_EQ(parsed.error(), "") << "byte " << byte << ": " << script;
      ASSERT_EQ(parsed->events.size(), events) << script;
      EXPECT_EQ(parsed->events[0].key, key) << script;
    }
  }
  // 0x20 to 0x7E are 95 characters, then Enter, Backspace, Esc and Tab, then 0x80 to 0x9A, which
  // are 27 letters: 126 of the 256 bytes. Without this count a change to the loop could leave keys
  // out unseen.
  EXPECT_EQ(typed, 95 + 4 + 27);
  EXPECT_EQ(script::keyToken(0x99), "\xd7\xa9") << "shin in UTF-8";
  EXPECT_EQ(script::keyToken('+'), "<plus>") << "not a delay";
  EXPECT_EQ(script::keyToken('#'), "<hash>") << "not a comment";
}

}  // namespace

}  // namespace chidon
