#include "platform/headless/sound_outputs.h"

#include <algorithm>
#include <span>

#include "platform/common/outputs.h"
#include "runtime/synth.h"

namespace platform::headless {
namespace {

void appendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string formatToneLog(const std::vector<runtime::ToneLogEntry>& entries) {
  std::string text;
  for (const runtime::ToneLogEntry& entry : entries) {
    text += decimal(entry.queuedSeconds) + ' ' + decimal(entry.startSeconds) + ' ' +
            decimal(entry.frequencyHz) + ' ' + decimal(entry.durationSeconds) + '\n';
  }
  return text;
}

std::vector<std::int16_t> renderTimeline(runtime::SpeakerState& speaker) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::max<std::int64_t>(speaker.endSample, 0)));
  runtime::SpeakerSynth synth;
  synth.render(speaker, std::span<std::int16_t>(samples), 1.0F);
  return samples;
}

std::string wavFile(const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  appendLittleEndian(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  appendLittleEndian(bytes, 16, 4);                        // size of the format chunk
  appendLittleEndian(bytes, 1, 2);                         // PCM
  appendLittleEndian(bytes, 1, 2);                         // mono
  appendLittleEndian(bytes, runtime::kSampleRate, 4);      // samples a second
  appendLittleEndian(bytes, runtime::kSampleRate * 2, 4);  // bytes a second
  appendLittleEndian(bytes, 2, 2);                         // bytes a frame
  appendLittleEndian(bytes, 16, 2);                        // bits a sample
  bytes += "data";
  appendLittleEndian(bytes, dataBytes, 4);
  bytes.reserve(bytes.size() + dataBytes);
  for (std::int16_t sample : samples) appendLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

}  // namespace platform::headless
