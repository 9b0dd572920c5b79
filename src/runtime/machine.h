#pragma once
// The emulated machine: graphics memory, the DAC, the text screen, the key buffer, the speaker's tone
// queue and the time base. The services (Screen, Dac, Keyboard, Speaker, Clock, Random, TextFile,
// BinaryFile) are free functions over the one machine of the run; the backends read it to show frames
// and play sound. Game code never includes this header.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "runtime/files.h"
#include "runtime/keyboard.h"
#include "runtime/speaker_state.h"
#include "runtime/video_state.h"

namespace chidon::runtime {

class Backend;

// Who typed a key that reaches the machine: the player at the keyboard, or a key script.
enum class KeySource { Player, Script };

// What a recording or a replay of the run watches; empty functions while nothing does. Times are on the
// backend's clock.
struct RunWatchers {
  // Asked about every key the player types; a key it refuses never reaches the buffer.
  std::function<bool(std::uint8_t key)> admitPlayerKey;
  // A key entered the buffer; the game took a key out of it.
  std::function<void(std::uint8_t key, double atSeconds)> keyArrived;
  std::function<void(std::uint8_t key, double atSeconds)> keyTaken;
  // The start-up drew its seed (the clock's value, or the one that replaced it).
  std::function<void(double seed)> seeded;
};

struct Machine {
  VideoState video;               // modes, graphics memory, text cells, cursor, colour, DAC
  std::deque<std::uint8_t> keys;  // waiting keys, one code page 862 byte each
  Keyboard::KeyWait keyWait;      // what the game said it waits for (Keyboard::expect)
  SpeakerState speaker;           // the tone queue, its timeline and the music-string settings
  std::uint32_t randomState = 0;
  std::optional<double> seedOverride;  // --seed: replaces the clock as the start-up's seed
  std::string dataDirectory;           // data files are looked up here; empty: the current directory
  // How a report names the data when the run took the current directory's without being asked ("the
  // data in the current directory (/home/dan/games)"), so that a player who meant the installed data
  // sees where the files came from; empty otherwise.
  std::string dataPlace;
  FileLayer dataLayer;  // files taken before the data directory's: a question set's
  RunWatchers watchers;
};

// The machine of this run.
Machine& machine();
inline VideoState& video() {
  return machine().video;
}

// Puts a fresh machine in place: text mode, cleared screens, default palette, empty queues.
void resetMachine();

// Where backends put every key that arrives: into the key buffer, unless the watchers keep a player's key
// out. Only keys with a character come here (see Keyboard).
void deliverKey(std::uint8_t key, KeySource source);

// The backend the services wait on and read time from. Must be attached before the game runs.
void attachBackend(Backend& backend);
void detachBackend();
Backend& backend();

}  // namespace chidon::runtime
