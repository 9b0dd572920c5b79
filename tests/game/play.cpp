/*
 * Plays scripted games without a display and turns what they leave behind, screenshots and a log
 * of tones, into values a test can compare. Both ways of playing put kStart before the script and
 * move the temporary directory into the run. Screens are read by comparing pixels with the
 * runtime's own fonts. Sounds are recognised by frequency and duration within small tolerances.
 */
#include "play.h"

#include <cmath>
#include <stdexcept>

#include "files/topics.h"
#include "fixtures/png_file.h"
#include "fixtures/tool_files.h"
#include "runtime/font.h"
#include "runtime/speaker.h"

namespace chidon::fixtures {

Shot readShot(const std::string& path) {
  runtime::Result<fixtures::PngFile> png = fixtures::readPng(path);
  if (!png) throw std::runtime_error(png.error());
  return Shot{png->width, png->height, std::move(png->pixels), std::move(png->palette)};
}

namespace {

// Graphics shots have 8x8 cells, text-mode shots (640 pixels wide) 8x16.
int cellHeight(const Shot& shot) {
  return shot.width == 640 ? 16 : 8;
}

// Bit 7 of a font byte is the leftmost pixel, so a row of 0x80 is lit at x = 0 alone.
bool glyphRow(int code, int y, int height, int x) {
  const std::uint8_t bits =
      height == 16 ? runtime::kFont8x16[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)]
                   : runtime::kFont8x8[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)];
  return (bits >> (7 - x)) & 1;
}

}  // namespace

// Rows and columns count from 1: in 8x8 cells, row 2, column 3 starts at pixel (16, 8). The cells
// must lie inside the shot, as at() checks no bounds.
std::string textAt(const Shot& shot, int row, int column, int length, int ink) {
  const int height = cellHeight(shot);
  std::string text;
  for (int cell = 0; cell < length; ++cell) {
    const int left = (column - 1 + cell) * 8;
    const int top = (row - 1) * height;
    // '?' also means "not found yet", so the search runs on past a real question mark, which still
    // reads as '?' if no later glyph matches.
    char found = '?';
    // Printable bytes first, so that a blank cell reads as a space.
    for (int i = 0; i < 256 && found == '?'; ++i) {
      const int code = (i + 0x20) % 256;
      bool same = true;
      for (int y = 0; y < height && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          const int pixel = shot.at(left + x, top + y);
          // With an ink given, other colours count as background, which lets text be read on top
          // of a picture.
          same = glyphRow(code, y, height, x) == (ink < 0 ? pixel != 0 : pixel == ink);
        }
      }
      if (same) found = static_cast<char>(code);
    }
    text += found;
  }
  return text;
}

std::string mapTopicKey() {
  for (std::size_t i = 0; i < kTopics.size(); ++i) {
    if (kTopics[i].round == RoundKind::Map) return std::to_string(i + 1);
  }
  throw std::logic_error("the topic table has no map topic");
}

// Scans from the top row down, left to right, so on a ground that is not 0 the result may be the
// ground's colour.
int inkOf(const Shot& shot, int row, int column) {
  const int height = cellHeight(shot);
  for (int y = (row - 1) * height; y < row * height; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) {
      if (shot.at(x, y) != 0) return shot.at(x, y);
    }
  }
  return -1;
}

std::string pixelsOtherThan(const Shot& shot, int x1, int y1, int x2, int y2, int colour) {
  std::string odd;
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (shot.at(x, y) == colour) continue;
      // Only the first five are spelled out to keep a failure readable: seven odd pixels give five
      // entries and "and 2 more".
      if (++count <= 5)
        odd += "(" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(shot.at(x, y)) + " ";
    }
  }
  if (count > 5) odd += "and " + std::to_string(count - 5) + " more";
  return odd;
}

const std::string& defaultData() {
  // Built on the first call and shared until the program ends; the directory must come before the
  // path written into it.
  static const fixtures::TempDir directory("data");
  static const std::string path = fixtures::writeDataSet(directory.path());
  return path;
}

// Plays just the opening with seeds 1 to 49 and returns the first that fits.
double seedWhereBegins(const std::string& name) {
  for (double seed = 1; seed < 50; ++seed) {
    if (play("", seed).text("turnName") == name) return seed;
  }
  throw std::runtime_error("no seed gives that player the first turn");
}

fixtures::HeadlessRun play(const std::string& script, double seed, const std::string& data,
                           fixtures::TempDir directory) {
  fixtures::RunOptions options;
  options.seed = seed;
  return fixtures::runHeadlessIn(std::move(directory), data, std::string(kStart) + script, options);
}

fixtures::HeadlessRun playSet(const std::string& setText, const std::string& script, double seed,
                              const std::vector<std::string>& extraArgs, fixtures::TempDir directory,
                              const std::string& fileName) {
  // The path has to be taken before the directory is moved away below.
  const std::string set = directory.file(fileName);
  fixtures::writeFile(set, setText);
  fixtures::RunOptions options;
  options.seed = seed;
  options.extraArgs = {set};
  options.extraArgs.insert(options.extraArgs.end(), extraArgs.begin(), extraArgs.end());
  return fixtures::runHeadlessIn(std::move(directory), defaultData(), std::string(kStart) + script, options);
}

std::vector<fixtures::ToneRow> tonesOf(const std::vector<fixtures::ToneRow>& tones, double frequencyHz,
                                       double ticks) {
  std::vector<fixtures::ToneRow> found;
  for (const fixtures::ToneRow& tone : tones) {
    // Durations are logged in seconds, so ticks are converted first; the margin is about 31
    // microseconds.
    if (std::abs(tone.frequencyHz - frequencyHz) < 0.01 &&
        std::abs(tone.durationSeconds - ticks / Speaker::kTicksPerSecond) < 1.5 / 48000)
      found.push_back(tone);
  }
  return found;
}

int menuSweeps(const std::vector<fixtures::ToneRow>& tones) {
  int sweeps = 0;
  // Tries each window of 20 tones; a shorter log gives 0. Tone i must be 134 * i + 6 Hz, from 140
  // to 2686, and as 140 fits only the first place, no two sweeps overlap.
  for (std::size_t start = 0; start + 20 <= tones.size(); ++start) {
    bool sweep = true;
    for (int i = 1; i <= 20 && sweep; ++i) {
      const fixtures::ToneRow& tone = tones[start + static_cast<std::size_t>(i - 1)];
      sweep = std::abs(tone.frequencyHz - (134 * i + 6)) < 0.01 &&
              std::abs(tone.durationSeconds - 0.33 / Speaker::kTicksPerSecond) < 1.5 / 48000;
    }
    sweeps += sweep ? 1 : 0;
  }
  return sweeps;
}

}  // namespace chidon::fixtures
