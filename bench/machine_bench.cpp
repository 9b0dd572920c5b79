// The machine's heavy services. audio_s: seconds of speaker sound rendered per second (how far ahead of
// real time the synth runs); the two loader benchmarks decode the same noisy picture, so their times
// compare our loader with giflib's.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/data_set.h"
#include "pictures/gif_loader.h"
#include "runtime/machine.h"
#include "runtime/screen.h"
#include "runtime/synth.h"

namespace {

std::string noisyPicture(const fixtures::TempDir& dir) {
  fixtures::Picture picture;
  picture.pixels.resize(runtime::kVideoBytes);
  std::uint32_t x = 12345;
  for (auto& p : picture.pixels) {
    x = x * 1103515245u + 12345u;
    p = static_cast<std::uint8_t>((x >> 16) % 24);  // noisy enough to fill the code table many times
  }
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    picture.colours.push_back({v, v, v});
  }
  std::string path = dir.file("noisy.gif");
  fixtures::writeGif(path, picture);
  return path;
}

void BM_OurGifLoader(benchmark::State& state) {
  fixtures::TempDir dir("bench-gif");
  const std::string path = noisyPicture(dir);
  runtime::resetMachine();
  for (auto _ : state) {
    showPicture(path);
    benchmark::DoNotOptimize(runtime::machine().video.graphics.data());
  }
  state.SetItemsProcessed(state.iterations() * runtime::kVideoBytes);
}
BENCHMARK(BM_OurGifLoader);

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

void BM_GiflibDecoder(benchmark::State& state) {
  fixtures::TempDir dir("bench-gif");
  const std::string path = noisyPicture(dir);
  for (auto _ : state) {
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
      state.SkipWithError("giflib could not read the picture");
      return;
    }
    benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
  }
  state.SetItemsProcessed(state.iterations() * runtime::kVideoBytes);
}
BENCHMARK(BM_GiflibDecoder);

void BM_FullScreenPaint(benchmark::State& state) {
  runtime::resetMachine();
  Screen::setGraphicsMode();
  int colour = 1;
  for (auto _ : state) {
    Screen::paint(1, 1, colour);
    colour = colour % 254 + 1;
  }
  state.SetItemsProcessed(state.iterations() * runtime::kVideoBytes);
}
BENCHMARK(BM_FullScreenPaint);

void BM_SynthRender(benchmark::State& state) {
  runtime::SpeakerState speaker;
  runtime::SpeakerSynth synth;
  std::vector<std::int16_t> buffer(1024);
  std::int64_t rendered = 0;
  for (auto _ : state) {
    if (speaker.segments.size() < 4) {
      // Keep a stream of short tones ahead, as the game's sweeps and effects are.
      std::int64_t start = std::max(speaker.endSample, synth.position());
      for (int i = 0; i < 64; ++i) {
        const std::int64_t end = start + 900;
        speaker.segments.push_back({start, end, 140.0 + 134.0 * (i % 20)});
        start = end;
      }
      speaker.endSample = start;
    }
    synth.render(speaker, buffer, 1.0F);
    rendered += static_cast<std::int64_t>(buffer.size());
  }
  state.counters["audio_s"] =
      benchmark::Counter(static_cast<double>(rendered) / runtime::kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthRender);

}  // namespace
