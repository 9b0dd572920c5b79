#include "script/key_recorder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/common/outputs.h"
#include "runtime/machine.h"
#include "runtime/output/quote.h"
#include "script/key_script.h"

namespace chidon::script {
namespace {

constexpr int kMicrosecondDecimals = 6;
constexpr int kMostDecimals = 17;  // enough for any double's fraction to read back

// number with decimals digits after the point, the zeros at the end dropped ("0.500000" -> "0.5"). printf,
// since not every standard library writes floating point in <charconv>.
std::string fixed(double number, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, number);
  if (length <= 0) return platform::decimal(number);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, number);
  text.pop_back();
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// The delay whose sum with taken gives arrival to the last bit: the one with fewest decimals, else the
// double next to arrival - taken that does it (the sum rounds, so a few steps away at most).
std::string exactDelay(double taken, double arrival) {
  const double guess = arrival - taken;
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
    std::string text = fixed(guess, decimals);
    const std::optional<double> delay = platform::parseDecimal(text);
    if (delay && taken + *delay == arrival) return text;
  }
  constexpr int kMostSteps = 64;
  double above = guess;
  double below = guess;
  for (int step = 0; step < kMostSteps; ++step) {
    if (taken + above == arrival) return platform::decimal(above);
    if (below >= 0 && taken + below == arrival) return platform::decimal(below);
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    below = std::nextafter(below, -std::numeric_limits<double>::infinity());
  }
  return platform::decimal(guess);
}

}  // namespace

std::string recordedDelay(double takenSeconds, double arrivalSeconds, DelayPrecision precision) {
  if (!(arrivalSeconds > takenSeconds)) return {};
  if (precision == DelayPrecision::Exact) return "+" + exactDelay(takenSeconds, arrivalSeconds);
  const std::string text = fixed(arrivalSeconds - takenSeconds, kMicrosecondDecimals);
  return text == "0" ? std::string() : "+" + text;
}

KeyRecorder::KeyRecorder(Opening, runtime::OutputFile file, const std::string& madeBy,
                         DelayPrecision precision, const std::string& moreComment)
    : out_(std::move(file)), precision_(precision) {
  const std::string name = runtime::escaped(std::filesystem::path(out_.path()).filename().string());
  write("# chidon key script recorded with --record: a game played " + runtime::escaped(madeBy) + ".\n" +
        "# Each key follows its delay from the game's taking of the key before it; <seed:N> is the game's\n" +
        "# seed. Watch it in the window:  chidon --replay " + name + "\n" +
        "# Play it headless, the same:   chidon --headless --keys " + name + " --state end.json\n" +
        moreComment);
  runtime::RunWatchers& watchers = runtime::machine().watchers;
  watchers.keyArrived = [this](std::uint8_t, double atSeconds) { arrived(atSeconds); };
  watchers.keyTaken = [this](std::uint8_t key, double atSeconds) { taken(key, atSeconds); };
  watchers.seeded = [this](double seed) { seeded(seed); };
}

runtime::Result<std::unique_ptr<KeyRecorder>> KeyRecorder::open(const std::string& path,
                                                                const std::string& madeBy,
                                                                DelayPrecision precision,
                                                                const std::string& moreComment) {
  runtime::Result<runtime::OutputFile> file = runtime::OutputFile::open(path, runtime::TemporaryName::Part);
  if (!file) return runtime::fail(file.error());
  auto recorder = std::make_unique<KeyRecorder>(Opening{}, std::move(*file), madeBy, precision, moreComment);
  if (recorder->failed_) return *recorder->failed_;
  return recorder;
}

KeyRecorder::~KeyRecorder() {
  // Every end the program reaches puts the recording in place, also one that did not say so.
  if (!finished_) (void)finish();
}

void KeyRecorder::stopWatching() {
  runtime::RunWatchers& watchers = runtime::machine().watchers;
  watchers.keyArrived = nullptr;
  watchers.keyTaken = nullptr;
  watchers.seeded = nullptr;
}

void KeyRecorder::arrived(double atSeconds) {
  arrivals_.push_back(atSeconds);
}

void KeyRecorder::taken(std::uint8_t key, double atSeconds) {
  // A key that came in some other way than the key path counts as arriving when it was taken.
  double arrival = atSeconds;
  if (!arrivals_.empty()) {
    arrival = arrivals_.front();
    arrivals_.pop_front();
  }
  const std::string delay = recordedDelay(lastTaken_, arrival, precision_);
  lastTaken_ = atSeconds;
  const std::optional<std::string> token = keyToken(key);
  std::string text;
  if (!token) {
    // Every key the backends deliver has a token; anything else is said rather than lost without a word.
    text = std::string(lineOpen_ ? "\n" : "") + "# a key no script can type: " + std::to_string(key) + "\n";
    lineOpen_ = false;
  } else if (delay.empty()) {
    text = *token;  // typed ahead: one token with the keys before it
    lineOpen_ = true;
  } else {
    text = std::string(lineOpen_ ? "\n" : "") + delay + " " + *token;
    lineOpen_ = true;
  }
  if (seedWritten_) {
    write(text);
  } else {
    held_ += text;
  }
}

void KeyRecorder::seeded(double seed) {
  std::string lines =
      "<seed:" + platform::decimal(seed) + ">\n" + (runTokens_.empty() ? "" : runTokens_ + "\n") + held_;
  held_.clear();
  seedWritten_ = true;
  write(lines);
}

void KeyRecorder::write(const std::string& lines) {
  if (failed_ || finished_) return;
  out_.write(lines);
  const runtime::Result<void> flushed = out_.flush();
  if (!flushed) failed_ = runtime::fail(flushed.error());
}

runtime::Result<void> KeyRecorder::finish() {
  stopWatching();
  if (lineOpen_) held_ += '\n';
  lineOpen_ = false;
  write(held_);
  held_.clear();
  if (finished_) return {};
  finished_ = true;
  if (failed_) return *failed_;
  return out_.commit();
}

}  // namespace chidon::script
