#pragma once
// Key scripts: white-space separated tokens, "#" comments to the end of the line, "+S" delays,
// "<shot:FILE>" screenshots, "<seed:N>", "<seconds:N>" and "<show-answer>" (each once, before the first
// key: what a recording says of its game) and keys typed as the token stands
// ("abc<enter>" is four keys; <enter> <esc> <backspace> <tab> <space> <lt> <plus> <hash> in any case; a
// Hebrew letter in UTF-8 is its code page 862 byte). Headless runs play them (--keys), the window
// replays them (--replay), and --record writes them, with the comment "# data: DIGEST NAME" that names
// the data the game was played on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace chidon::script {

struct ScriptEvent {
  enum class Kind { Key, Shot };
  Kind kind = Kind::Key;
  // Seconds counted from the moment the game took the key before this event (the run's start for events
  // before the first key): the sum of the delays written since that key.
  double offsetSeconds = 0;
  std::uint8_t key = 0;  // Kind::Key
  std::string file;      // Kind::Shot
};

// The data a recording was played on: its file's or directory's name, and the digest of its files.
struct RecordedData {
  std::string name;
  std::string digest;
  bool operator==(const RecordedData&) const = default;
};

// What a script says of its game beside its keys: the teacher's settings and the data it was recorded on.
struct ScriptSettings {
  std::optional<int> seconds;        // <seconds:N>, 1 to 60
  bool showAnswer = false;           // <show-answer>
  std::optional<RecordedData> data;  // the comment "# data: DIGEST NAME"
};

// The tokens a recording writes for its settings, "<seconds:N> <show-answer>", or those of them it has.
std::string settingsTokens(const ScriptSettings& settings);
// The comment line that names the data, "# data: DIGEST NAME\n", as the reader takes it back: a digest of
// hex digits, the name after one blank to the line's end (its control bytes escaped).
std::string dataComment(const RecordedData& data);

struct KeyScript {
  std::optional<double> seed;  // <seed:N>: the start-up's seed, unless --seed gives another
  ScriptSettings settings;
  std::vector<ScriptEvent> events;
};

// A script's text read one event at a time, as a run plays it: the one reading of the grammar, so that a
// run holds the text and the event to come, never all of its events. The text and the name are looked at
// where they stand and must outlive the reader.
class KeyScriptReader {
 public:
  // name is how a failure calls the script (its file name, or "-" for standard input).
  KeyScriptReader(std::string_view text, std::string_view name) : text_(text), name_(name) {}

  // The next event; nothing once the script is read to its end; or NAME:LINE: bad token "TOKEN" for the
  // token that breaks it, the token quoted as runtime::quoted writes it (escaped, and cut when long), with
  // the reason after it for a seed or a wait out of place. None of a broken token's keys is given, and
  // after the failure the reader is at the end.
  runtime::Result<std::optional<ScriptEvent>> next();

  // <seed:N>, once the reader has passed it; and the settings' tokens.
  std::optional<double> seed() const { return seed_; }
  const ScriptSettings& settings() const { return settings_; }

  // The failure of the token next() gave last, as a broken token's: NAME:LINE: bad token "TOKEN"
  // (problem). For what a check of the whole script refuses in a token the grammar takes.
  runtime::Failure refuseLastToken(std::string_view problem);

 private:
  // What the token just read stands for: a key token's keys are given from typing_ one by one.
  runtime::Result<std::optional<ScriptEvent>> readToken(std::string_view token);
  runtime::Failure badToken(std::string_view token, std::string_view problem = {});
  // A token that may stand once, before the first key: the reason it may not stand here, or nothing.
  std::string_view outOfPlace(bool& given) const;

  std::string_view text_;
  std::string_view name_;
  std::size_t at_ = 0;       // where the next token is looked for
  int line_ = 1;             // of text_[at_]
  std::string_view typing_;  // the keys of a key token not given yet
  std::string_view lastToken_;
  int lastLine_ = 1;
  double offsetSeconds_ = 0;  // the delays written since the last key
  bool keyGiven_ = false;
  bool seedGiven_ = false;
  std::optional<double> seed_;
  bool secondsGiven_ = false;
  bool showAnswerGiven_ = false;
  ScriptSettings settings_;
};

// The script's seed and events in order, or the reader's failure.
runtime::Result<KeyScript> parseKeyScript(std::string_view text, std::string_view name);

// A key script checked whole before a run plays it, kept as its text: a run reads its events as they
// fall due. The check keeps only the seed, the settings, the number of keys and the files of its shots.
struct CheckedKeyScript {
  std::string text;
  std::string name;
  std::optional<double> seed;
  std::size_t keyCount = 0;
  std::size_t shotCount = 0;
  std::vector<std::string> shotFiles;  // each file once, in the order the script first names it
  ScriptSettings settings;
};

// What a run allows a shot's file: nothing when it may be written, else the problem in a few words.
using ShotRule = std::function<std::optional<std::string>(const std::string& file)>;

// The script read to its end as a run reads it: the text with what the check keeps, or the failure of the
// token that breaks it (a shot that shotRule refuses breaks it too).
runtime::Result<CheckedKeyScript> checkKeyScript(std::string text, std::string name,
                                                 const ShotRule& shotRule = {});

// The token that types key on its own, as a recording writes it: "a", "<enter>", "<plus>", a Hebrew
// letter in UTF-8. Nothing for a byte that no token types.
std::optional<std::string> keyToken(std::uint8_t key);

}  // namespace chidon::script
