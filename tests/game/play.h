#pragma once
// What the played tests of the game share: the fixture data, the start of every game, and screenshots
// read back as colour indices with the text written on them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/data_set.h"
#include "fixtures/headless_run.h"

namespace chidon::fixtures {

// A 320x200 graphics screenshot: one colour index a pixel, and the DAC as 8-bit colours.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<fixtures::Rgb> palette;

  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Reads an indexed PNG as the headless shots write it; throws when it cannot.
Shot readShot(const std::string& path);

// The characters in the cells of a screenshot from (row, column), as code page 862 bytes: 8x8 cells in
// graphics mode, 8x16 in a text-mode shot. Each cell is matched against the font, the glyph in any colour
// but 0 (or in ink alone, when given); '?' for a cell that is no glyph.
std::string textAt(const Shot& shot, int row, int column, int length, int ink = -1);

// How many cells a text takes on the screen (one a byte), for textAt.
inline int cellsOf(std::string_view text) {
  return static_cast<int>(text.size());
}

// The colour of the glyph in a cell (its first pixel that is not 0); -1 for a blank cell.
int inkOf(const Shot& shot, int row, int column);

// The topic menu's inner frame: colour 9 at (56, 26) only while the menu is shown.
inline bool atTheMenu(const Shot& shot) {
  return shot.at(56, 26) == 9 && shot.at(55, 25) == 1;
}

// Every pixel of the rectangle (both corners included) that is not colour; "" when all are.
std::string pixelsOtherThan(const Shot& shot, int x1, int y1, int x2, int y2, int colour);

// The data set with the defaults of the fixtures: answer 1 right in the text topics, 2 on the map.
const std::string& defaultData();

// The players' names as the start of every game types them: "ab" on the right, "cd" on the left.
inline const std::string kRightName = "\x90\x99";  // נש
inline const std::string kLeftName = "\x82\x81";   // גב
inline constexpr std::string_view kStart = "n ab<enter> cd<enter>\n";

// The menu key of the first topic the topic table plays on the map ("4" in the bundled table).
std::string mapTopicKey();

// A seed under which the given player has the first turn.
double seedWhereBegins(const std::string& name);

// Plays the script after kStart on the data, with the seed.
fixtures::HeadlessRun play(const std::string& script, double seed, const std::string& data = defaultData(),
                           fixtures::TempDir directory = fixtures::TempDir("game"));

// Plays the script after kStart on the question set setText (the file's whole text), over the fixtures'
// data for its pictures, with the seed and further arguments; the set is directory.file(fileName), a
// spreadsheet when that ends in .csv.
fixtures::HeadlessRun playSet(const std::string& setText, const std::string& script, double seed,
                              const std::vector<std::string>& extraArgs = {},
                              fixtures::TempDir directory = fixtures::TempDir("set"),
                              const std::string& fileName = "quiz.chidon");

// The tones of the log with this frequency and duration in ticks, in log order.
std::vector<fixtures::ToneRow> tonesOf(const std::vector<fixtures::ToneRow>& tones, double frequencyHz,
                                       double ticks);
// How often the topic menu's sweep (140 Hz up to 2686 Hz, 20 tones) stands in the log.
int menuSweeps(const std::vector<fixtures::ToneRow>& tones);

}  // namespace chidon::fixtures
