// Music strings on any text: notes, or one line that says what is wrong and where, never both. Every
// note has a finite frequency and finite lengths, none negative; the settings stay in their ranges.
// A string that parses is also played through the speaker: each tone it hands on is finite, starts no
// earlier than it was queued, and the queue never holds more than its 32 notes.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/headless/headless_backend.h"
#include "runtime/machine.h"
#include "runtime/music.h"
#include "runtime/speaker.h"

namespace chidon {
namespace {

int fuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::string_view music = fuzz::asText(data, size);
  runtime::MusicSettings settings;
  const runtime::Result<std::vector<runtime::MusicNote>> notes = runtime::parseMusic(music, settings);
  fuzz::require(notes.ok() == notes.error().empty(), "a parse gives either notes or an error");
  fuzz::require(settings.tempo >= 32 && settings.tempo <= 255, "the tempo's range");
  fuzz::require(settings.octave >= 0 && settings.octave <= 6, "the octave's range");
  fuzz::require(settings.length >= 1 && settings.length <= 64, "the length's range");
  if (!notes) {
    fuzz::requireOneLine(notes.error(), "music error");
    return 0;
  }
  for (const runtime::MusicNote& note : *notes) {
    fuzz::require(std::isfinite(note.frequencyHz) && note.frequencyHz >= 0, "a note's frequency");
    fuzz::require(std::isfinite(note.soundSeconds) && note.soundSeconds >= 0, "a note's sound");
    fuzz::require(std::isfinite(note.silenceSeconds) && note.silenceSeconds >= 0, "a note's silence");
  }

  runtime::resetMachine();
  platform::headless::HeadlessBackend backend;
  runtime::attachBackend(backend);
  runtime::machine().speaker.toneLog = [](const runtime::ToneLogEntry& tone) {
    fuzz::requireSoundTone(tone);
  };
  try {
    Speaker::play(music);
  } catch (const runtime::ProgramEnd& end) {
    fuzz::require(false, "a string that parses plays", end.message);
  }
  fuzz::require(runtime::machine().speaker.noteEnds.size() <= runtime::kSpeakerQueueNotes,
                "the queue holds at most its notes");
  runtime::machine().speaker.toneLog = nullptr;
  runtime::detachBackend();
  return 0;
}

}  // namespace
}  // namespace chidon

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return chidon::fuzzOne(data, size);
}
