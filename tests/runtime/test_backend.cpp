/*
 * Runs the machine's services on a virtual clock and gives tests a scratch directory. waitUntil
 * moves the clock, hopping from one key press to the next until the wait is over. Both classes
 * write to the one global machine, and TestBackend's constructor resets it, so make the backend
 * before a DataDirectory.
 */
#include "test_backend.h"

#include <cmath>
#include <fstream>

#include "runtime/machine.h"
#include "runtime/program.h"

namespace chidon {

TestBackend::TestBackend() {
  runtime::resetMachine();
  runtime::attachBackend(*this);
}

TestBackend::~TestBackend() {
  runtime::detachBackend();
}

void TestBackend::pressAt(double atSeconds, std::uint8_t key) {
  presses_.push_back({atSeconds, key});
}

void TestBackend::deliverArrivedKeys() {
  // Looks at the front alone, so presses must be added in order of time.
  while (!presses_.empty() && presses_.front().at <= now_) {
    runtime::machine().keys.push_back(presses_.front().key);
    presses_.pop_front();
  }
}

void TestBackend::waitUntil(double untilSeconds, bool wakeOnKey) {
  waits.push_back({untilSeconds, wakeOnKey});
  for (;;) {
    deliverArrivedKeys();
    // Checked after delivery, so a key due at this very moment ends the wait.
    if (wakeOnKey && !runtime::machine().keys.empty()) return;
    if (now_ >= untilSeconds) return;
    double next = untilSeconds;
    if (!presses_.empty() && presses_.front().at < next) next = presses_.front().at;
    // An endless wait with no press left could not end, so it ends the program instead.
    if (std::isinf(next)) throw runtime::ProgramEnd{runtime::Ending::ScriptEnded, {}};
    now_ = next;
  }
}

std::int64_t TestBackend::audioPosition() {
  return std::llround(now_ * runtime::kSampleRate);
}

DataDirectory::DataDirectory(std::string_view testName)
    : path_(std::filesystem::path(CHIDON_BINARY_DIR) / "runtime_data" / std::string(testName)) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  runtime::machine().dataDirectory = path_.string();
}

DataDirectory::~DataDirectory() {
  // The overload with an error code reports a failed removal there instead of throwing from the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string DataDirectory::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / std::string(name);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

}  // namespace chidon
