// Picture decoding: the game's loader, giflib and stb_image on the same files, each drawing into a
// 320x200 screen. Every benchmark is named "picture:DECODER:FILE" and reports the file's size, so the
// summary (bench/run) can give throughput ratios and the loader's cost per megabyte.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "picture_inputs.h"
#include "runtime/machine.h"
#include "runtime/program.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

// The loader draws what giflib decodes, or the benchmark would time something else.
bool drawsAsGiflib(const bench::PictureInput& input) {
  bench::PeerScreen peer;
  if (!bench::drawWithGiflib(input.path, peer)) return false;
  runtime::resetMachine();
  Screen::setGraphicsMode();
  bench::drawWithOurs(input.path);
  return std::equal(peer.indices.begin(), peer.indices.end(), runtime::machine().video.graphics.begin());
}

void sizes(benchmark::State& state, const bench::PictureInput& input) {
  state.counters["file_bytes"] = static_cast<double>(input.fileBytes);
  state.counters["decoded_pixels"] = static_cast<double>(input.decodedPixels);
}

void ours(benchmark::State& state, const bench::PictureInput& input) {
  if (!input.hostile && !drawsAsGiflib(input)) {
    state.SkipWithError("the loader does not draw what giflib decodes");
    return;
  }
  runtime::resetMachine();
  Screen::setGraphicsMode();
  try {
    for (auto _ : state) {
      bench::drawWithOurs(input.path);
      benchmark::DoNotOptimize(runtime::machine().video.graphics.data());
    }
  } catch (const runtime::ProgramEnd& end) {
    state.SkipWithError(("the loader refused it: " + end.message).c_str());
    return;
  }
  sizes(state, input);
}

// giflib or stb_image, drawing the same file into a screen of its own; stb_image only where it decodes
// the same rows as the loader (see PictureInput::fitsScreen).
struct Peer {
  const char* name;
  bool (*draw)(const std::string& path, bench::PeerScreen& screen);
  bool decodesEveryRow;
};
constexpr std::array<Peer, 2> kPeers{
    {{"giflib", bench::drawWithGiflib, false}, {"stb_image", bench::drawWithStb, true}}};

void peer(benchmark::State& state, const Peer& decoder, const bench::PictureInput& input) {
  bench::PeerScreen screen;
  for (auto _ : state) {
    if (!decoder.draw(input.path, screen)) {
      state.SkipWithError((std::string(decoder.name) + " could not read the picture").c_str());
      return;
    }
    benchmark::DoNotOptimize(screen.indices.data());
    benchmark::DoNotOptimize(screen.rgba.data());
  }
  sizes(state, input);
}

// The inputs are made once, when the benchmarks are registered, and removed at exit.
const bool registered = [] {
  static const fixtures::TempDir directory("bench-pictures");
  static const std::vector<bench::PictureInput> inputs = bench::makePictureInputs(directory);
  for (const bench::PictureInput& input : inputs) {
    benchmark::RegisterBenchmark(("picture:ours:" + input.name).c_str(), ours, input)
        ->Unit(benchmark::kMicrosecond);
    if (input.hostile) continue;
    for (const Peer& decoder : kPeers) {
      if (decoder.decodesEveryRow && !input.fitsScreen) continue;
      benchmark::RegisterBenchmark(("picture:" + std::string(decoder.name) + ":" + input.name).c_str(), peer,
                                   decoder, input)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace

}  // namespace chidon
