// The sound device fed from the speaker's timeline, through SDL's disk driver, which writes what the
// device would play into a file.

#include "platform/sdl/audio_output.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "fixtures/data_set.h"
#include "platform/sdl/sdl_api.h"
#include "runtime/machine.h"

namespace chidon {

namespace {

using runtime::kSampleRate;

int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int p = 0;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

TEST(AudioOutput, TheSoundFadesOutWhenTheDeviceCloses) {
  const fixtures::TempDir dir("audio");
  const std::string played = dir.file("played.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  ASSERT_TRUE(platform::sdl::loadSdl()) << "SDL cannot be loaded";
  runtime::resetMachine();
  runtime::SpeakerState& speaker = runtime::machine().speaker;
  speaker.segments.push_back({0, 60 * kSampleRate, 440});  // still sounding when the device closes
  speaker.endSample = 60 * kSampleRate;
  {
    platform::sdl::AudioOutput audio(false);
    for (int i = 0; i < 2000 && audio.position(0) < kSampleRate / 10; ++i) SDL_Delay(5);
    ASSERT_GE(audio.position(0), kSampleRate / 10) << "the device played nothing";
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(played, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> s(bytes.size() / 2);
  std::copy_n(bytes.data(), 2 * s.size(), reinterpret_cast<char*>(s.data()));
  ASSERT_GE(s.size(), static_cast<std::size_t>(kSampleRate / 10));
  // The last samples written: somewhere in them the tone fades to silence, and silence follows.
  const auto end = s.size();
  std::size_t lastSound = end;
  while (lastSound > 0 && s[lastSound - 1] == 0) --lastSound;
  ASSERT_GT(lastSound, static_cast<std::size_t>(kSampleRate / 20)) << "the tone was heard";
  const auto fade = static_cast<std::size_t>(runtime::SpeakerSynth::kFadeSamples);
  const int fullLevel = peak(s, lastSound - 4 * fade, lastSound - fade);
  EXPECT_GT(fullLevel, 2000) << "full level before the fade";
  // A half-cosine fade is under a tenth of the level in its last fifth.
  EXPECT_LT(peak(s, lastSound - fade / 5, lastSound), fullLevel / 10) << "next to nothing at its end";
}

}  // namespace

}  // namespace chidon
