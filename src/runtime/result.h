#pragma once
// What a step that can fail gives back: its value, or one line that says what went wrong, ready to be
// shown to the user. Readers, parsers, writers and the command line all report this way. (The game
// itself never sees one: a data file it cannot read ends the program through errorReport.)

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace chidon::runtime {

struct Failure {
  std::string message;  // one line, no line end
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Failure failure) : content_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool ok() const { return content_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() {
    assert(ok());
    return std::get<0>(content_);
  }
  const T& value() const {
    assert(ok());
    return std::get<0>(content_);
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The line that says why; empty when the step succeeded.
  const std::string& error() const {
    static const std::string kNone;
    return ok() ? kNone : std::get<1>(content_).message;
  }

 private:
  std::variant<T, Failure> content_;
};

// A step with nothing to give back but its success.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : error_(std::move(failure.message)), failed_(true) {}  // NOLINT

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

inline Failure fail(std::string message) {
  return Failure{std::move(message)};
}

}  // namespace chidon::runtime
