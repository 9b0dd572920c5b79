/*
 * Turns a key script's text into timed key and shot events, one per call, and turns keys and
 * settings back into script text. KeyScriptReader::next() cuts off a token, readToken() either
 * returns a shot or changes the reader's state, and next() goes round again until it has an event,
 * the end or a failure. Delays add up in offsetSeconds_ until a key takes them; a key token waits
 * in typing_ while its keys go out singly. parseKeyScript() and checkKeyScript() both run this
 * reader to its end, the first keeping the events, the second counts and shot files. Seed and
 * settings are complete once the reader has reached the end.
 */
#include "script/key_script.h"

#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "platform/common/outputs.h"
#include "runtime/ascii.h"
#include "runtime/output/quote.h"
#include "runtime/text.h"

namespace chidon::script {
namespace {

// The most the delays between two keys may add up to: no game waits longer for its player, and a time
// beyond any game is a slip in the script.
constexpr double kLongestWaitSeconds = 24 * 60 * 60;

struct NamedKey {
  std::string_view name;
  std::uint8_t key = 0;
};
// Read both ways: firstKey() finds the key by name, keyToken() the name by key. Names stand in
// lower case because firstKey() lowers the script's spelling before it compares. The blank, '<',
// '+' and '#' need names because the bare characters separate tokens, open a name, or begin a
// delay or a comment.
constexpr std::array<NamedKey, 8> kNamedKeys{{{"enter", 13},
                                              {"esc", 27},
                                              {"backspace", 8},
                                              {"tab", 9},
                                              {"space", ' '},
                                              {"lt", '<'},
                                              {"plus", '+'},
                                              {"hash", '#'}}};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// "+S": S is a decimal number, digits with at most one point.
std::optional<double> parseDelay(std::string_view token) {
  const std::string_view number = token.substr(1);
  // Refuses "+-1" here, whatever parseDecimal makes of a sign, so a delay cannot take time off the
  // sum.
  if (number.starts_with('-')) return std::nullopt;
  return platform::parseDecimal(number);
}

// A Hebrew letter (two bytes of UTF-8) at the start of text: its code page 862 byte.
std::optional<std::uint8_t> hebrewLetter(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  return runtime::hebrewLetterFromUtf8(static_cast<std::uint8_t>(text[0]),
                                       static_cast<std::uint8_t>(text[1]));
}

// A key and the bytes of the token that type it.
struct TypedKey {
  std::uint8_t key = 0;
  // Bytes of the token, not characters: 5 for "<esc>", 2 for a Hebrew letter, 1 for plain ASCII.
  std::size_t length = 0;
};

// The key that text types first, or nothing when text does not begin with a key.
std::optional<TypedKey> firstKey(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto c = static_cast<unsigned char>(text.front());
  if (c == '<') {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    // For "<esc>x" close is 4, the name is the 3 bytes after '<', and the key takes close + 1 = 5
    // bytes, which leaves "x". An unknown name or a missing '>' makes the token bad, so a '<'
    // itself is typed as <lt>.
    const std::string name = runtime::asciiLowered(text.substr(1, close - 1));
    for (const NamedKey& named : kNamedKeys) {
      if (named.name == name) return TypedKey{named.key, close + 1};
    }
    return std::nullopt;
  }
  if (c >= 0x80) {
    const std::optional<std::uint8_t> letter = hebrewLetter(text);
    if (!letter) return std::nullopt;
    return TypedKey{*letter, 2};
  }
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  return TypedKey{c, 1};
}

// Whether every part of token is a key.
bool typesKeys(std::string_view token) {
  // Ends because a key found is at least one byte long.
  while (!token.empty()) {
    const std::optional<TypedKey> typed = firstKey(token);
    if (!typed) return false;
    token.remove_prefix(typed->length);
  }
  return true;
}

// "<TAG:VALUE>" in any case: the value, or nothing when the token is not one.
std::optional<std::string> taggedValue(std::string_view token, std::string_view tag) {
  // The 3 stands for '<', ':' and '>', so a tag with an empty value, such as "<shot:>", is refused
  // too. It then reaches typesKeys() as an unknown name and is a bad token.
  if (token.size() <= tag.size() + 3 || token.front() != '<' || token.back() != '>') return std::nullopt;
  if (runtime::asciiLowered(token.substr(1, tag.size())) != tag || token[tag.size() + 1] != ':')
    return std::nullopt;
  // For "<seed:42>" with the tag "seed": from byte 6, 9 - 4 - 3 = 2 bytes, "42". The value keeps
  // its case, which matters for a shot's file name.
  std::string value(token.substr(tag.size() + 2, token.size() - tag.size() - 3));
  if (value.find('>') != std::string::npos) return std::nullopt;
  return value;
}

constexpr std::string_view kShowAnswerToken = "<show-answer>";

std::optional<int> wholeSeconds(std::string_view text) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end is compared as well: "30s"
  // and "1.5" are refused, not read as 30 and 1. A number too large for an int comes back as an
  // error status.
  if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < 1 || value > 60)
    return std::nullopt;
  return value;
}

constexpr std::string_view kDataComment = "# data: ";

// "# data: DIGEST NAME" (the line without its end): the data, or nothing when the comment is another.
std::optional<RecordedData> recordedData(std::string_view comment) {
  if (!comment.starts_with(kDataComment)) return std::nullopt;
  comment.remove_prefix(kDataComment.size());
  // A script with CRLF line ends leaves the '\r' on the comment, where it would become part of the
  // name.
  if (!comment.empty() && comment.back() == '\r') comment.remove_suffix(1);
  const std::size_t blank = comment.find(' ');
  // Refuses an empty digest, a missing name and an empty name. The split is at the first blank, so
  // the name may hold blanks: "ab12 my game" gives "ab12" and "my game".
  if (blank == 0 || blank == std::string_view::npos || blank + 1 == comment.size()) return std::nullopt;
  const std::string_view digest = comment.substr(0, blank);
  if (digest.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
  return RecordedData{std::string(comment.substr(blank + 1)), runtime::asciiLowered(digest)};
}

// Reads the whole script, handing each event to take; the reader's failure when the script is broken.
template <typename Take>
runtime::Result<void> readToEnd(KeyScriptReader& reader, Take take) {
  for (;;) {
    runtime::Result<std::optional<ScriptEvent>> event = reader.next();
    if (!event) return runtime::fail(event.error());
    if (!*event) return {};
    take(std::move(**event));
  }
}

}  // namespace

runtime::Result<std::optional<ScriptEvent>> KeyScriptReader::next() {
  for (;;) {
    // The keys of a key token come one at a time; the token was checked whole when it was read.
    if (const std::optional<TypedKey> typed = firstKey(typing_)) {
      typing_.remove_prefix(typed->length);
      // The event takes the delay before it is cleared: in "+1.5 ab" the 'a' has 1.5 and the 'b'
      // 0.
      const ScriptEvent event{ScriptEvent::Kind::Key, offsetSeconds_, typed->key, {}};
      offsetSeconds_ = 0;
      keyGiven_ = true;
      return std::optional<ScriptEvent>(event);
    }
    typing_ = {};

    while (at_ < text_.size() && isSpace(text_[at_])) {
      // Lines are counted here alone; the comment loop below stops in front of its '\n' so that
      // this loop still meets it.
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
    if (at_ == text_.size()) return std::optional<ScriptEvent>();
    std::size_t end = at_;
    while (end < text_.size() && !isSpace(text_[end])) ++end;
    const std::string_view token = text_.substr(at_, end - at_);
    at_ = end;
    lastToken_ = token;
    lastLine_ = line_;

    // Just a '#' that begins a token opens a comment; "a#b" types three keys.
    if (token.front() == '#') {
      const std::size_t comment = at_ - token.size();
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      // The first comment that names the data is taken; any other is only a comment.
      if (!settings_.data) settings_.data = recordedData(text_.substr(comment, at_ - comment));
      continue;
    }
    runtime::Result<std::optional<ScriptEvent>> read = readToken(token);
    // A later call then finds the end of the script instead of reading on behind the broken token.
    if (!read) at_ = text_.size();
    // An empty success means the token changed the reader's state, as a delay, a setting or a key
    // token does, so the loop goes on.
    if (!read || *read) return read;
  }
}

runtime::Result<std::optional<ScriptEvent>> KeyScriptReader::readToken(std::string_view token) {
  const std::optional<ScriptEvent> none;
  if (token.front() == '+') {
    const std::optional<double> delay = parseDelay(token);
    if (!delay) return badToken(token);
    // The limit is on the sum since the last key, not on one token: after "+80000", "+7000" makes
    // 87000, above 86400, and is refused.
    if (offsetSeconds_ + *delay > kLongestWaitSeconds) return badToken(token, "a wait of more than a day");
    offsetSeconds_ += *delay;
    return none;
  }
  if (std::optional<std::string> file = taggedValue(token, "shot")) {
    // A shot leaves the sum standing, since offsets count from the last key: in "+1 <shot:a> +2 x"
    // the shot has 1 and the 'x' 3.
    return std::optional<ScriptEvent>(
        ScriptEvent{ScriptEvent::Kind::Shot, offsetSeconds_, 0, std::move(*file)});
  }
  if (const std::optional<std::string> seed = taggedValue(token, "seed")) {
    seed_ = platform::parseDecimal(*seed);
    std::string_view problem;
    // Kept in a string of its own because problem is only a view and must stay readable until
    // badToken() has copied it.
    const std::string why = seed_ ? std::string() : platform::whyNotDecimal(*seed);
    if (!seed_) problem = why;
    // Later checks overwrite earlier ones, so a misplaced seed is reported as such even when its
    // number is bad as well.
    if (seedGiven_) problem = "a second seed";
    if (keyGiven_) problem = "a seed after the first key";
    seedGiven_ = true;
    if (!seed_ || !problem.empty()) return badToken(token, problem);
    return none;
  }
  if (const std::optional<std::string> seconds = taggedValue(token, "seconds")) {
    const std::string_view problem = outOfPlace(secondsGiven_);
    if (!problem.empty()) return badToken(token, problem);
    settings_.seconds = wholeSeconds(*seconds);
    if (!settings_.seconds) return badToken(token, "seconds are a whole number from 1 to 60");
    return none;
  }
  if (runtime::asciiLowered(token) == kShowAnswerToken) {
    const std::string_view problem = outOfPlace(showAnswerGiven_);
    if (!problem.empty()) return badToken(token, problem);
    settings_.showAnswer = true;
    return none;
  }

  // Checked after the tags, which would fail here as unknown names. The whole token is tested
  // before typing_ is set, so "ab<foo>" gives no key at all.
  if (!typesKeys(token)) return badToken(token);
  typing_ = token;
  return none;
}

runtime::Failure KeyScriptReader::refuseLastToken(std::string_view problem) {
  line_ = lastLine_;
  at_ = text_.size();
  return badToken(lastToken_, problem);
}

std::string_view KeyScriptReader::outOfPlace(bool& given) const {
  const bool again = given;
  // Marks the caller's flag even when the token is refused; the old value, saved first, tells a
  // repeat.
  given = true;
  if (keyGiven_) return "after the first key";
  if (again) return "given twice";
  return {};
}

runtime::Failure KeyScriptReader::badToken(std::string_view token, std::string_view problem) {
  std::string message =
      runtime::escaped(name_) + ":" + std::to_string(line_) + ": bad token " + runtime::quoted(token);
  if (!problem.empty()) message += " (" + std::string(problem) + ")";
  return runtime::fail(message);
}

runtime::Result<KeyScript> parseKeyScript(std::string_view text, std::string_view name) {
  KeyScriptReader reader(text, name);
  KeyScript script;
  const runtime::Result<void> read =
      readToEnd(reader, [&script](ScriptEvent&& event) { script.events.push_back(std::move(event)); });
  if (!read) return runtime::fail(read.error());
  script.seed = reader.seed();
  script.settings = reader.settings();
  return script;
}

runtime::Result<CheckedKeyScript> checkKeyScript(std::string text, std::string name,
                                                 const ShotRule& shotRule) {
  CheckedKeyScript checked;
  {
    // The reader holds views of text and name, so it lives in a block that ends before both are
    // moved into the result.
    KeyScriptReader reader(text, name);
    std::set<std::string> named;
    for (;;) {
      runtime::Result<std::optional<ScriptEvent>> event = reader.next();
      if (!event) return runtime::fail(event.error());
      if (!*event) break;
      if ((*event)->kind == ScriptEvent::Kind::Key) {
        ++checked.keyCount;
        continue;
      }
      ++checked.shotCount;
      const std::string& file = (*event)->file;
      // A repeated file still counts as a shot but is neither listed nor put to the rule again:
      // shots a, b, a give shotCount 3 and two files.
      if (!named.insert(file).second) continue;
      // The default rule is an empty function, and calling one throws.
      if (shotRule) {
        // Must come before the next call of next(), while the reader's last token is still this
        // shot.
        if (const std::optional<std::string> problem = shotRule(file))
          return reader.refuseLastToken(*problem);
      }
      checked.shotFiles.push_back(file);
    }
    checked.seed = reader.seed();
    checked.settings = reader.settings();
  }
  checked.text = std::move(text);
  checked.name = std::move(name);
  return checked;
}

// Seconds 30 with the answer shown give "<seconds:30> <show-answer>"; neither gives an empty
// string. The data is left out, as dataComment() writes it.
std::string settingsTokens(const ScriptSettings& settings) {
  std::string tokens;
  const auto add = [&tokens](const std::string& token) { tokens += (tokens.empty() ? "" : " ") + token; };
  if (settings.seconds) add("<seconds:" + std::to_string(*settings.seconds) + ">");
  if (settings.showAnswer) add(std::string(kShowAnswerToken));
  return tokens;
}

std::string dataComment(const RecordedData& data) {
  // The name ends the line: its control bytes, a line end above all, are written escaped.
  std::string name;
  for (const char c : data.name) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative without this cast and be
    // escaped as a control byte.
    const auto byte = static_cast<unsigned char>(c);
    name += byte < 0x20 || byte == 0x7F ? runtime::escaped(std::string_view(&c, 1)) : std::string(1, c);
  }
  return std::string(kDataComment) + data.digest + " " + name + "\n";
}

std::optional<std::string> keyToken(std::uint8_t key) {
  // Names go first, so '+' becomes "<plus>"; written bare at the start of a token it would be read
  // back as a delay.
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return "<" + std::string(named.name) + ">";
  }
  if (key > ' ' && key < 0x7F) return std::string(1, static_cast<char>(key));
  return runtime::hebrewLetterToUtf8(key);
}

}  // namespace chidon::script
