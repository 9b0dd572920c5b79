#include "platform/headless/sound_outputs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <utility>

#include "platform/common/outputs.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"
#include "runtime/synth.h"

namespace chidon::platform::headless {
namespace {

constexpr std::size_t kHeaderBytes = 44;
// The RIFF sizes are 32 bits: what lies beyond them cannot be written.
constexpr std::uint64_t kLongestDataBytes = std::numeric_limits<std::uint32_t>::max() - (kHeaderBytes - 8);

// Lowest byte first whatever the host's own order: 0x1234 in two bytes becomes 0x34, 0x12.
void putLittleEndian(char* at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::array<char, kHeaderBytes> wavHeader(std::uint32_t dataBytes) {
  std::array<char, kHeaderBytes> h{};
  const auto text = [&h](std::size_t at, const char* four) { std::copy(four, four + 4, h.begin() + at); };
  text(0, "RIFF");
  // The RIFF size leaves out its own first 8 bytes, so 8192 bytes of data give 36 + 8192 = 8228.
  // kLongestDataBytes keeps this sum within 32 bits.
  putLittleEndian(&h[4], static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes, 4);
  text(8, "WAVE");
  text(12, "fmt ");
  putLittleEndian(&h[16], 16, 4);                        // size of the format chunk
  putLittleEndian(&h[20], 1, 2);                         // PCM
  putLittleEndian(&h[22], 1, 2);                         // mono
  putLittleEndian(&h[24], runtime::kSampleRate, 4);      // samples a second
  putLittleEndian(&h[28], runtime::kSampleRate * 2, 4);  // bytes a second
  putLittleEndian(&h[32], 2, 2);                         // bytes a frame
  putLittleEndian(&h[34], 16, 2);                        // bits a sample
  text(36, "data");
  putLittleEndian(&h[40], dataBytes, 4);
  return h;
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

struct HeadlessSound::Wav {
  std::string path;
  std::optional<runtime::OutputFile> file;
  std::string error;  // why the file could not be begun
  runtime::SpeakerSynth synth;
  std::uint64_t dataBytes = 0;
  bool tooLong = false;

  // Renders the timeline up to sample and appends it to the file, a block at a time.
  void renderTo(runtime::SpeakerState& speaker, std::int64_t sample) {
    std::array<std::int16_t, 4096> block{};
    std::array<char, 2 * block.size()> bytes{};
    while (synth.position() < sample) {
      const auto n = static_cast<std::size_t>(
          std::min<std::int64_t>(sample - synth.position(), static_cast<std::int64_t>(block.size())));
      const std::span<std::int16_t> out(block.data(), n);
      synth.render(speaker, out, 1.0F);
      for (std::size_t i = 0; i < n; ++i) {
        putLittleEndian(&bytes[2 * i], static_cast<std::uint16_t>(out[i]), 2);
      }
      if (dataBytes + 2 * n > kLongestDataBytes) {
        tooLong = true;
        continue;
      }
      file->write(bytes.data(), 2 * n);
      dataBytes += 2 * n;
    }
  }
};

// Defaulted below Wav's definition, since destroying what wav_ owns takes the complete type.
HeadlessSound::HeadlessSound() = default;
HeadlessSound::~HeadlessSound() = default;
HeadlessSound::HeadlessSound(HeadlessSound&&) noexcept = default;
HeadlessSound& HeadlessSound::operator=(HeadlessSound&&) noexcept = default;

HeadlessSound HeadlessSound::intoWav(std::string path) {
  HeadlessSound sound;
  sound.wav_ = std::make_unique<Wav>();
  sound.wav_->path = std::move(path);
  runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(sound.wav_->path);
  if (!file) {
    sound.wav_->error = file.error();
    return sound;
  }
  sound.wav_->file.emplace(std::move(*file));
  // The sizes are known at the end: the header is written again then.
  const std::array<char, kHeaderBytes> header = wavHeader(0);
  sound.wav_->file->write(header.data(), header.size());
  return sound;
}

void HeadlessSound::reach(runtime::SpeakerState& speaker, std::int64_t sample) {
  if (!wav_ || !wav_->file || !wav_->file->good()) {
    const std::lock_guard<std::mutex> lock(speaker.mutex);
    while (!speaker.segments.empty() && speaker.segments.front().endSample <= sample) {
      speaker.segments.pop_front();
    }
    return;
  }
  // The last moments of the timeline wait: if nothing follows them, they are where the sound fades out.
  wav_->renderTo(speaker, std::min(sample, speaker.endSample - runtime::SpeakerSynth::kFadeSamples));
}

runtime::Result<void> HeadlessSound::finish(runtime::SpeakerState& speaker) {
  if (!wav_) return {};
  Wav& wav = *wav_;
  if (!wav.file) return runtime::fail(wav.error);
  const std::int64_t end = std::max(speaker.endSample, wav.synth.position());
  wav.renderTo(speaker, end - runtime::SpeakerSynth::kFadeSamples);
  wav.synth.fadeOut(end - wav.synth.position());
  wav.renderTo(speaker, end);
  // A sound too long for the format is not written at all: the file before it stays.
  if (wav.tooLong)
    return runtime::fail(runtime::escaped(wav.path) + ": the sound is too long for a WAV file");
  const std::array<char, kHeaderBytes> header = wavHeader(static_cast<std::uint32_t>(wav.dataBytes));
  wav.file->writeAt(0, std::string_view(header.data(), header.size()));
  return wav.file->commit();
}

}  // namespace chidon::platform::headless
