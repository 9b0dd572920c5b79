#pragma once
// --record: the keys the game takes, written as a key script while the game goes on. Each key follows the
// delay the script's timing rule gives it, from the game's taking of the key before it (the start, for the
// first) to this key's arrival; a key that was already waiting then, typed ahead, has none and joins the
// keys before it in one token ("abc<enter>"), while a key with a delay begins a line. The seed the start-up
// drew comes first, as <seed:N>; the keys the game takes before it draws its seed (the greeting's answer, the
// instructions' key) are written the moment it has. Every key is flushed as it is written, so a run that
// ends in an error or a closed window leaves a whole script. Keys that never reach the game (the window's own
// keys, the player's keys during a replay) are not in it.

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <string>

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
 public:
  // Replaces path with the script's opening comment and starts watching the machine's keys and seed.
  // madeBy says in a few words how the run was played ("in the window", "headless from keys.txt");
  // moreComment ends the opening comment (dataComment: the data the game is played on).
  static runtime::Result<std::unique_ptr<KeyRecorder>> open(const std::string& path,
                                                            const std::string& madeBy,
                                                            DelayPrecision precision,
                                                            const std::string& moreComment = {});
  // What open() does, but a file that cannot be written is only said by finish().
  KeyRecorder(const std::string& path, const std::string& madeBy, DelayPrecision precision,
              const std::string& moreComment = {});
  ~KeyRecorder();  // stops watching
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;

  // Tokens that say what the game was played with (settingsTokens: its settings, its data), written on the
  // line after the seed.
  void describeRun(std::string tokens) { runTokens_ = std::move(tokens); }

  // Writes the keys still held (a run that ended before it drew its seed) and stops watching. The failure
  // names the file when any line could not be written.
  runtime::Result<void> finish();

 private:
  void arrived(double atSeconds);
  void taken(std::uint8_t key, double atSeconds);
  void seeded(double seed);
  void write(const std::string& lines);
  void stopWatching();

  std::string path_;
  std::ofstream out_;
  DelayPrecision precision_ = DelayPrecision::Exact;
  std::deque<double> arrivals_;  // of the keys in the buffer, oldest first
  double lastTaken_ = 0;         // when the game took the key before, or the start
  bool seedWritten_ = false;
  std::string runTokens_;
  std::string held_;       // what the keys taken before the seed was drawn make of the script
  bool lineOpen_ = false;  // keys stand on the last line, which has no line end yet
  bool failed_ = false;
};

}  // namespace chidon::script
