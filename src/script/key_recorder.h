#pragma once
// --record: the keys the game takes, written as a key script while the game goes on. Each key follows the
// delay the script's timing rule gives it, from the game's taking of the key before it (the start, for the
// first) to this key's arrival; a key that was already waiting then, typed ahead, has none and joins the
// keys before it in one token ("abc<enter>"), while a key with a delay begins a line. The seed the start-up
// drew comes first, as <seed:N>, the game's settings' tokens on the line after it; the keys the game takes
// before it draws its seed (the greeting's answer, the instructions' key) are written the moment it has.
// Every key is flushed as it is written, into PATH.part, which is renamed to PATH at every end the run
// reaches; a run killed on the way leaves PATH.part, a whole script up to its last key, and the PATH of
// before. Keys that never reach the game (the window's own keys, the player's keys during a replay) are
// not in it.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "runtime/output/output_file.h"
#include "runtime/result.h"

namespace chidon::script {

// How finely a recording writes its delays: exactly, for headless runs, whose times repeat to the last bit;
// to the microsecond, for real time, whose last digits are noise.
enum class DelayPrecision { Exact, Microseconds };

// The delay a recording writes before a key that arrived at arrivalSeconds, when the key before it was
// taken at takenSeconds ("+1.5"); empty when the key was already waiting. Exact: the shortest decimal
// whose sum with takenSeconds gives arrivalSeconds to the last bit, as a replay adds them.
std::string recordedDelay(double takenSeconds, double arrivalSeconds, DelayPrecision precision);

class KeyRecorder {
  struct Opening {};  // only open() makes a recorder

 public:
  // Begins the recording in PATH.part beside path (runtime::OutputFile) with the script's opening
  // comment, and starts watching the machine's keys and seed. madeBy says in a few words how the run was
  // played ("in the window", "headless, from the key script keys.txt"); moreComment ends the opening
  // comment (dataComment: the data the game is played on). The comment names files by their names alone,
  // escaped, so that a recording shared with others says nothing of where its maker keeps files and no
  // name can add a line to it.
  static runtime::Result<std::unique_ptr<KeyRecorder>> open(const std::string& path,
                                                            const std::string& madeBy,
                                                            DelayPrecision precision,
                                                            const std::string& moreComment = {});
  KeyRecorder(Opening, runtime::OutputFile file, const std::string& madeBy, DelayPrecision precision,
              const std::string& moreComment = {});
  ~KeyRecorder();  // finishes, when finish() was not called
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;

  // Tokens that say what the game was played with (settingsTokens: its settings, its data), written on the
  // line after the seed.
  void describeRun(std::string tokens) { runTokens_ = std::move(tokens); }

  // Writes the keys still held (a run that ended before it drew its seed), stops watching, and renames
  // PATH.part to path. The failure names the file and says why.
  runtime::Result<void> finish();

 private:
  void arrived(double atSeconds);
  void taken(std::uint8_t key, double atSeconds);
  void seeded(double seed);
  void write(const std::string& lines);
  void stopWatching();

  runtime::OutputFile out_;
  DelayPrecision precision_ = DelayPrecision::Exact;
  std::deque<double> arrivals_;  // of the keys in the buffer, oldest first
  double lastTaken_ = 0;         // when the game took the key before, or the start
  bool seedWritten_ = false;
  std::string runTokens_;
  std::string held_;       // what the keys taken before the seed was drawn make of the script
  bool lineOpen_ = false;  // keys stand on the last line, which has no line end yet
  std::optional<runtime::Failure> failed_;
  bool finished_ = false;
};

}  // namespace chidon::script
