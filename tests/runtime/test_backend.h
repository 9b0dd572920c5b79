#pragma once
// A backend for the machine's services on its own: a virtual clock that moves only while the services
// wait, keys that arrive at given times, and a sound output that keeps pace with the clock exactly.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/backend.h"

namespace chidon {

class TestBackend : public runtime::Backend {
 public:
  // Puts a fresh machine in place and attaches itself; detaches again when it goes.
  TestBackend();
  ~TestBackend() override;
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  // The key arrives in the key buffer when the clock reaches atSeconds.
  void pressAt(double atSeconds, std::uint8_t key);

  double now() override { return now_; }
  double timeOfDay() override { return startOfDay + now_; }
  void waitUntil(double untilSeconds, bool wakeOnKey) override;
  void keyTaken() override { ++keysTaken; }
  std::int64_t audioPosition() override;

  double startOfDay = 0;
  int keysTaken = 0;
  struct Wait {
    double until;
    bool wakeOnKey;
  };
  std::vector<Wait> waits;

 private:
  struct Press {
    double at;
    std::uint8_t key;
  };
  void deliverArrivedKeys();

  double now_ = 0;
  std::deque<Press> presses_;
};

// A directory of its own for one test's data files, made the machine's data directory; removed after.
class DataDirectory {
 public:
  explicit DataDirectory(std::string_view testName);
  ~DataDirectory();
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;

  // Writes a file of the given bytes and returns its path.
  std::string write(std::string_view name, std::string_view bytes) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace chidon
