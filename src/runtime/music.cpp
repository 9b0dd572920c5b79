#include "runtime/music.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/output/quote.h"

namespace chidon::runtime {
namespace {

// Semitones above C of the letters A to G.
constexpr int kNoteSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // indexed by letter - 'A'
// O3 A is 440 Hz: semitone 3 * 12 + 9 counted from O0 C.
constexpr int kA440Semitone = 3 * 12 + 9;

// A number as a message shows it: a long one is cut, so a string of a million digits is not echoed.
std::string digitsShown(std::string_view digits) {
  constexpr std::size_t kShown = 20;
  if (digits.size() <= kShown) return std::string(digits);
  return std::string(digits.substr(0, kShown)) + "...";
}

double semitoneFrequency(int semitone) {
  return 440.0 * std::pow(2.0, (semitone - kA440Semitone) / 12.0);
}

class Parser {
 public:
  Parser(std::string_view music, MusicSettings& settings) : music_(music), settings_(settings) {}

  Result<std::vector<MusicNote>> run() {
    while (error_.empty()) {
      skipBlanks();
      if (position_ >= music_.size()) break;
      command();
    }
    if (!error_.empty()) return runtime::fail(error_);
    return std::move(notes_);
  }

 private:
  static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

  void skipBlanks() {
    while (position_ < music_.size() && (music_[position_] == ' ' || music_[position_] == '\t')) ++position_;
  }

  // The next non-blank character without taking it, 0 at the end.
  char peek() {
    skipBlanks();
    return position_ < music_.size() ? upper(music_[position_]) : '\0';
  }

  bool peekDigit() {
    const char c = peek();
    return c >= '0' && c <= '9';
  }

  void fail(std::size_t at, const std::string& what) {
    if (error_.empty()) error_ = what + " at character " + std::to_string(at + 1);
  }

  // A number that must follow command; large values saturate so they are reported, not wrapped.
  std::optional<int> number(char command, std::size_t at, int low, int high) {
    if (!peekDigit()) {
      fail(at, std::string("missing number after ") + command);
      return std::nullopt;
    }
    return boundedNumber(command, low, high);
  }

  std::optional<int> boundedNumber(char command, int low, int high) {
    const std::size_t start = position_;
    long value = 0;
    while (position_ < music_.size() && music_[position_] >= '0' && music_[position_] <= '9') {
      value = std::min(value * 10 + (music_[position_] - '0'), 1000000L);
      ++position_;
    }
    if (value < low || value > high) {
      fail(start, "number " + digitsShown(music_.substr(start, position_ - start)) + " out of range for " +
                      command + " (" + std::to_string(low) + ".." + std::to_string(high) + ")");
      return std::nullopt;
    }
    return static_cast<int>(value);
  }

  // The length of a note or pause: 1 a whole note. Each dot adds half of the length so far, as the
  // classic macro language has it: "A4.." lasts 9/4 of a quarter note, not 7/4.
  // Dots past the point where a note would last longer than an hour are an error, so that a long run of
  // them cannot make a length without end.
  double lengthSeconds(int length) {
    constexpr double kLongestSeconds = 3600;
    const double whole = 4.0 * 60.0 / settings_.tempo;
    double seconds = whole / length;
    while (peek() == '.') {
      if (seconds * 1.5 > kLongestSeconds) {
        fail(position_, "a note or pause longer than an hour");
        return 0;
      }
      ++position_;
      seconds *= 1.5;
    }
    return seconds;
  }

  void pause(double seconds) { notes_.push_back(MusicNote{0, seconds, 0}); }

  void sound(int semitone, double seconds) {
    double part = 7.0 / 8.0;
    if (settings_.articulation == MusicSettings::Articulation::Legato) part = 1.0;
    if (settings_.articulation == MusicSettings::Articulation::Staccato) part = 3.0 / 4.0;
    notes_.push_back(MusicNote{semitoneFrequency(semitone), seconds * part, seconds * (1 - part)});
  }

  void command() {
    const std::size_t at = position_;
    const char c = upper(music_[position_++]);
    switch (c) {
      case 'T':
        if (auto n = number(c, at, 32, 255)) settings_.tempo = *n;
        break;
      case 'O':
        if (auto n = number(c, at, 0, 6)) settings_.octave = *n;
        break;
      case 'L':
        if (auto n = number(c, at, 1, 64)) settings_.length = *n;
        break;
      case '<':
        settings_.octave = std::max(settings_.octave - 1, 0);
        break;
      case '>':
        settings_.octave = std::min(settings_.octave + 1, 6);
        break;
      case 'P':
        if (auto n = number(c, at, 1, 64)) pause(lengthSeconds(*n));
        break;
      case 'N':
        if (auto n = number(c, at, 0, 84)) {
          const double seconds = lengthSeconds(settings_.length);
          if (*n == 0) {
            pause(seconds);
          } else {
            sound(*n - 1, seconds);
          }
        }
        break;
      case 'M':
        modeCommand(at);
        break;
      default:
        if (c >= 'A' && c <= 'G') {
          note(c);
        } else {
          fail(at, "unknown command '" + escaped(music_.substr(at, 1)) + "'");
        }
    }
  }

  void modeCommand(std::size_t at) {
    const char m = peek();
    if (m != '\0') ++position_;
    switch (m) {
      case 'N':
        settings_.articulation = MusicSettings::Articulation::Normal;
        break;
      case 'L':
        settings_.articulation = MusicSettings::Articulation::Legato;
        break;
      case 'S':
        settings_.articulation = MusicSettings::Articulation::Staccato;
        break;
      case 'F':
        settings_.background = false;
        break;
      case 'B':
        settings_.background = true;
        break;
      default:
        fail(at, "unknown command 'M' (MN, ML, MS, MF or MB expected)");
    }
  }

  void note(char letter) {
    int semitone = settings_.octave * 12 + kNoteSemitone[letter - 'A'];
    const char accidental = peek();
    if (accidental == '#' || accidental == '+') {
      ++semitone;
      ++position_;
    } else if (accidental == '-') {
      --semitone;
      ++position_;
    }
    int length = settings_.length;
    if (peekDigit()) {
      const auto n = boundedNumber(letter, 1, 64);
      if (!n) return;
      length = *n;
    }
    sound(semitone, lengthSeconds(length));
  }

  std::string_view music_;
  MusicSettings& settings_;
  std::size_t position_ = 0;
  std::string error_;
  std::vector<MusicNote> notes_;
};

}  // namespace

Result<std::vector<MusicNote>> parseMusic(std::string_view music, MusicSettings& settings) {
  return Parser(music, settings).run();
}

}  // namespace chidon::runtime
