#pragma once
// The music-macro language of the speaker, parsed into notes (pure: testable without a machine).

#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"
#include "runtime/speaker_state.h"

namespace chidon::runtime {

struct MusicNote {
  double frequencyHz = 0;     // 0: a pause
  double soundSeconds = 0;    // sounding part
  double silenceSeconds = 0;  // the articulation's silence after it (MN 1/8, MS 1/4, ML none)
};

// Parses a music string with the given settings, which it updates (T, O, L, MN/ML/MS, MF/MB carry over
// from one string to the next as they do on the machine): its notes, or what is wrong and where.
Result<std::vector<MusicNote>> parseMusic(std::string_view music, MusicSettings& settings);

}  // namespace chidon::runtime
