/*
 * Checks text output, mode switches and the change counter by driving Screen and then reading the
 * global machine back. startIn resets that machine for an entry of kModes, so the same test body
 * runs at 80 and at 40 columns. shownAt hides the difference between the modes: it takes a
 * character from the text cells or recognises its glyph in the pixels. Rows and columns count from
 * 1 throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "runtime/dac.h"
#include "runtime/font.h"
#include "runtime/program.h"
#include "screen_fixture.h"

namespace chidon {

namespace {

using runtime::VideoMode;

// Compares all 64 pixels of the cell, so a stray background pixel fails as surely as a missing
// one: where the glyph has no bit, the pixel must be 0. Bit 0x80 is the leftmost pixel. Row 2,
// column 3 covers x 16 to 23 and y 8 to 15.
bool graphicsCellIs(int row, int column, int character, int colour) {
  const auto& glyph = runtime::kFont8x8[static_cast<std::size_t>(character)];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int expected = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0 ? colour : 0;
      if (Screen::point((column - 1) * 8 + x, (row - 1) * 8 + y) != expected) return false;
    }
  }
  return true;
}

// The character a cell shows: in graphics mode the first glyph that matches its pixels in the text colour
// (a blank cell reads as ' '), '?' when none does.
char shownAt(int row, int column) {
  const runtime::VideoState& v = runtime::machine().video;
  if (v.mode == VideoMode::Text)
    return static_cast<char>(
        v.text[static_cast<std::size_t>((row - 1) * runtime::kTextColumns + column - 1)].character);
  // The blank is tried first, so that another code with an empty glyph cannot be found in its
  // place.
  if (graphicsCellIs(row, column, ' ', v.colour)) return ' ';
  for (int c = 0; c < 256; ++c) {
    // The match uses the current text colour, so a cell printed before a colour change no longer
    // matches its glyph. Read cells back before calling setColour.
    if (graphicsCellIs(row, column, c, v.colour)) return static_cast<char>(c);
  }
  return '?';
}

std::string shownAt(int row, int column, int count) {
  std::string text;
  // The column is not wrapped at the edge, so column + count - 1 must stay within the mode's
  // width.
  for (int i = 0; i < count; ++i) text += shownAt(row, column + i);
  return text;
}

// A column one past the width is a valid state: the row is full and the cursor waits there until
// the next character or newline.
struct Cursor {
  int row, column;
  bool operator==(const Cursor&) const = default;
};
Cursor cursor() {
  return {runtime::machine().video.cursorRow, runtime::machine().video.cursorColumn};
}
// GoogleTest finds PrintTo through the namespace of its argument, so this one stands beside Cursor
// and the one for VideoMode has to stand in runtime.
void PrintTo(const Cursor& c, std::ostream* os) {
  *os << "row " << c.row << " column " << c.column;
}

}  // namespace

namespace runtime {
// What GoogleTest shows of a mode, the same in every build.
void PrintTo(VideoMode mode, std::ostream* out) {
  *out << (mode == VideoMode::Text ? "text mode" : "graphics mode");
}
}  // namespace runtime

namespace {

// The text rules hold alike in both modes, only the width differs.
struct ModeCase {
  const char* rule;
  VideoMode mode;
  int columns;
};
constexpr ModeCase kModes[] = {
    {"text mode, 80 columns", VideoMode::Text, 80},
    {"graphics mode, 40 columns", VideoMode::Graphics, 40},
};

// A fresh machine in the mode.
void startIn(const ModeCase& m) {
  runtime::resetMachine();
  // A reset machine is already in text mode, so just the graphics case needs a switch.
  if (m.mode == VideoMode::Graphics) Screen::setGraphicsMode();
}

// A whole row of `c`.
std::string rowOf(int columns, char c) {
  return std::string(static_cast<std::size_t>(columns), c);
}

TEST(TextOutput, TextPastTheLastColumnGoesOnInTheNextRow) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    const int columns = m.columns;
    // A and B take the last two columns, C wraps to column 1 of row 4, and the cursor ends at
    // column 2.
    Screen::locate(3, columns - 1);
    Screen::printOn("ABC");
    EXPECT_EQ(shownAt(3, columns - 1, 2), "AB");
    EXPECT_EQ(shownAt(4, 1, 2), "C ");
    EXPECT_EQ(cursor(), (Cursor{4, 2}));
  }
}

TEST(TextOutput, ARowFilledToTheEdgeWaitsThereAndANewlineMovesOnce) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    const int columns = m.columns;
    Screen::locate(5, 1);
    Screen::printOn(rowOf(columns, 'x'));
    EXPECT_EQ(cursor(), (Cursor{5, columns + 1}));  // pending: nothing written to row 6 yet
    EXPECT_EQ(shownAt(6, 1), ' ');

    Screen::locate(7, 1);
    // The newline has to use up the pending wrap: from the full row 7 the cursor goes to row 8,
    // not to row 9 past an empty row.
    Screen::print(rowOf(columns, 'y'));
    EXPECT_EQ(cursor(), (Cursor{8, 1}));
    Screen::printOn("z");
    EXPECT_EQ(shownAt(8, 1), 'z');
    EXPECT_EQ(shownAt(9, 1), ' ');
  }
}

TEST(TextOutput, ANewlineOrAWrapOnTheLastRowScrollsUpOneRow) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    const int columns = m.columns;
    Screen::locate(24, 1);
    Screen::printOn("top");
    Screen::locate(25, 1);
    // The newline on row 25 scrolls: "top" goes from 24 to 23, "low" from 25 to 24, and row 25
    // comes up blank.
    Screen::print("low");
    EXPECT_EQ(shownAt(23, 1, 3), "top");
    EXPECT_EQ(shownAt(24, 1, 3), "low");
    EXPECT_EQ(shownAt(25, 1, columns), rowOf(columns, ' '));
    EXPECT_EQ(cursor(), (Cursor{25, 1}));

    Screen::locate(25, columns);
    // A fills the last cell and scrolls nothing yet. B needs a new row, so the screen moves up
    // once: A is now in row 24, B begins row 25, and "top" has gone on to row 22.
    Screen::printOn("AB");
    EXPECT_EQ(shownAt(24, columns), 'A');
    EXPECT_EQ(shownAt(25, 1), 'B');
    EXPECT_EQ(shownAt(22, 1, 3), "top");
    EXPECT_EQ(cursor(), (Cursor{25, 2}));
  }
}

TEST(TextOutput, ATextLongerThanTheScreenLeavesWhatItWouldCharacterByCharacter) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    const int columns = m.columns;
    // Printed whole, a long text draws only its last rows; the screen and the cursor must come out as
    // when every character is printed on its own (and scrolls).
    struct Case {
      const char* rule;
      int row, column;
      int rows;   // the text's length in screen rows
      int extra;  // characters past those rows
    };
    const Case cases[] = {
        {"just a screen's worth from the top", 1, 1, 25, 0},
        {"one character more than a screen", 1, 1, 25, 1},
        {"one row more from the middle of a row", 10, 7, 26, 3},
        {"from the last row's edge, where the cursor waits", 25, columns + 1, 26, 0},
        {"many screens, ending inside a row", 3, 2, 400, 11},
        {"many screens, ending at a row's end", 25, 1, 300, 0},
    };
    for (const Case& c : cases) {
      std::string text;
      // Steps of 7 pass through all 26 letters before repeating. The next row starts 14 letters
      // further on at 80 columns and 20 at 40, so text drawn one row off is noticed.
      for (int i = 0; i < c.rows * columns + c.extra; ++i) text += static_cast<char>('A' + (i * 7) % 26);
      const auto printWith = [&](bool whole) {
        startIn(m);
        // Gives each row its own letter, 'b' to 'z', so the comparison also shows which old rows
        // stayed and how far they scrolled.
        for (int row = 1; row <= 25; ++row) {
          Screen::locate(row, 1);
          Screen::printOn(std::string(static_cast<std::size_t>(columns), static_cast<char>('a' + row)));
        }
        Screen::setColour(m.mode == VideoMode::Graphics ? 200 : 3);
        // locate cannot put the cursor past the edge, so for that case it goes to the last column
        // and the "!" below pushes it over.
        Screen::locate(c.row, std::min(c.column, columns));
        if (c.column > columns) Screen::printOn("!");  // leaves the cursor waiting past the edge
        if (whole) {
          Screen::printOn(text);
        } else {
          for (const char character : text) Screen::printOn(std::string(1, character));
        }
        // Returns a copy, so the first run's result outlives the reset that starts the second.
        return runtime::machine().video;
      };
      const runtime::VideoState byCharacter = printWith(false);
      const runtime::VideoState whole = printWith(true);
      EXPECT_EQ(whole.graphics, byCharacter.graphics) << c.rule;
      for (std::size_t i = 0; i < whole.text.size(); ++i) {
        EXPECT_EQ(whole.text[i].character, byCharacter.text[i].character) << c.rule << " cell " << i;
        EXPECT_EQ(whole.text[i].colour, byCharacter.text[i].colour) << c.rule << " cell " << i;
      }
      EXPECT_EQ((Cursor{whole.cursorRow, whole.cursorColumn}),
                (Cursor{byCharacter.cursorRow, byCharacter.cursorColumn}))
          << c.rule;
    }
  }
}

TEST(TextOutput, PrintNumberHasASignPlaceAndATrailingBlank) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    struct Case {
      int number;
      std::string shown;
    };
    // A number from 0 up has a blank where the minus would stand. INT_MIN is included because its
    // positive value does not fit in an int.
    const Case cases[] = {{150, " 150 "}, {-5, "-5 "}, {0, " 0 "}, {INT_MIN, "-2147483648 "}};
    int row = 1;
    for (const Case& c : cases) {
      Screen::locate(row, 1);
      Screen::printNumber(c.number);
      EXPECT_EQ(shownAt(row, 1, static_cast<int>(c.shown.size()) + 1), c.shown + " ") << c.number;
      EXPECT_EQ(cursor(), (Cursor{row + 1, 1})) << c.number;
      // The newline leaves the cursor one row down; a step of two keeps an empty row between the
      // cases.
      row += 2;
    }
  }
}

TEST(TextOutput, LocateKeepsTheCursorOnTheScreen) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    const int columns = m.columns;
    struct Case {
      int row, column;
      Cursor at;
    };
    // Row and column are limited each on its own: {-7, 3} keeps its column 3, and {INT_MAX,
    // INT_MIN} ends at the last row and the first column.
    const Case cases[] = {{0, 0, {1, 1}},
                          {-7, 3, {1, 3}},
                          {26, 99, {25, columns}},
                          {12, columns, {12, columns}},
                          {INT_MAX, INT_MIN, {25, 1}}};
    for (const Case& c : cases) {
      Screen::locate(c.row, c.column);
      EXPECT_EQ(cursor(), c.at) << c.row << "," << c.column;
    }
  }
}

TEST(TextOutput, ClearBlanksEverythingAndHomesTheCursor) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    Screen::locate(10, 10);
    Screen::print("text");
    Screen::clear();
    EXPECT_EQ(cursor(), (Cursor{1, 1}));
    EXPECT_EQ(shownAt(10, 10, 4), "    ");
    if (m.mode == VideoMode::Graphics) {
      // The whole screen, 320 by 200 pixels.
      EXPECT_EQ(countOf(0), 64000);
    }
  }
}

// An error report stands on rows of its own, each broken at a blank, so every word reads whole; a
// word wider than a row (a long path) is broken after a "/". Read back row by row and joined (with a
// blank after a row that ends in a word, with nothing after one that ends in "/"), it is the report.
TEST(TextOutput, AnErrorReportIsBrokenAtBlanksAndLongPathsAfterASlash) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.rule);
    startIn(m);
    const int columns = m.columns;
    // The run of x makes the path wider than a row in both modes: 103 characters against 80
    // columns, and 63 against 40. The run and its slash still fit in one row, with 71 and 31
    // characters, so each break can fall after a slash.
    const std::string path =
        "/home/player/quiz/" + std::string(static_cast<std::size_t>(columns) - 10, 'x') + "/sets/vemko.gif";
    const std::string report = path + ": cannot be opened, and so the game cannot show its title screen";
    Screen::locate(3, 5);
    Screen::printOn("abc");
    std::string message;
    try {
      // The report comes back as a thrown ProgramEnd. If nothing were thrown, message would stay
      // empty and the comparison below would fail.
      errorReport(path, "cannot be opened, and so the game cannot show its title screen");
    } catch (const runtime::ProgramEnd& end) {
      message = end.message;
    }
    EXPECT_EQ(message, report) << "the whole line goes to standard error";
    EXPECT_EQ(shownAt(3, 5, 3), "abc") << "the row the cursor stood in is left as it was";

    std::string joined;
    int rows = 0;
    // The cursor stood in row 3, so the report has to begin on row 4.
    for (int row = 4; row <= runtime::kTextRows; ++row) {
      std::string shown = shownAt(row, 1, columns);
      // For a row of blanks find_last_not_of gives npos, and adding 1 wraps to 0. The whole string
      // is then erased, and the empty row ends the loop.
      shown.erase(shown.find_last_not_of(' ') + 1);
      if (shown.empty()) break;
      ++rows;
      if (!joined.empty() && joined.back() != '/') joined += ' ';
      joined += shown;
      if (shown.back() != '/') {
        // The joined text is as long as the part of the report read so far, so this indexes the
        // character that follows the row's last one. A letter there would mean the row ended
        // inside a word.
        const std::size_t next = joined.size();
        EXPECT_TRUE(next == report.size() || report[next] == ' ')
            << "row " << row << " cuts a word: " << shown;
      }
    }
    EXPECT_EQ(joined, report);
    EXPECT_GE(rows, 3) << "the path alone is wider than a row";
  }
}

TEST_F(GraphicsTest, AGlyphCellIsDrawnWholeInTheTextColour) {
  // Fills the screen with a third colour, so the glyph's background shows as 0 where it was drawn
  // over. The counts below then prove that exactly one cell of 8 by 8 pixels changed.
  Screen::line(0, 0, 319, 199, 9, Screen::LineKind::FilledBox);
  Screen::setColour(200);
  Screen::locate(2, 3);
  Screen::printOn("\x80");  // alef
  EXPECT_TRUE(graphicsCellIs(2, 3, 0x80, 200));
  EXPECT_GT(countOf(200), 0);
  EXPECT_EQ(countOf(0) + countOf(200), 64);
  EXPECT_EQ(countOf(9), 64000 - 64);
  EXPECT_EQ(Screen::colour(), 200);
}

TEST(Modes, GraphicsModeStartsFreshFromTextModeAndChangesNothingWhenSetAgain) {
  runtime::resetMachine();
  Screen::setColour(3);
  Screen::setGraphicsMode();
  const runtime::VideoState& v = runtime::machine().video;
  EXPECT_EQ(v.mode, VideoMode::Graphics);
  EXPECT_EQ(Screen::colour(), 15);
  EXPECT_TRUE(v.dac.entries == runtime::defaultPalette());

  Screen::pset(5, 5, 77);
  // The low byte of the value is red, so 0x3F reads back as {63, 0, 0}.
  Screen::setPaletteEntry(77, 0x3F);
  Screen::setColour(44);
  Screen::locate(3, 4);
  // The machine is already in graphics mode here, so pixel, palette entry, colour and cursor must
  // all outlive the call.
  Screen::setGraphicsMode();
  EXPECT_EQ(Screen::point(5, 5), 77);
  EXPECT_EQ(v.dac.entries[77], (std::array<std::uint8_t, 3>{63, 0, 0}));
  EXPECT_EQ(Screen::colour(), 44);
  EXPECT_EQ(cursor(), (Cursor{3, 4}));

  // Leaving for text mode and coming back is a real switch: the pixel, the palette entry and the
  // colour set above must be gone.
  Screen::setTextMode();
  Screen::print("x");
  Screen::setColour(12);
  Screen::setGraphicsMode();
  EXPECT_EQ(Screen::point(5, 5), 0);
  EXPECT_EQ(v.dac.entries[77], runtime::defaultPalette()[77]);
  EXPECT_EQ(Screen::colour(), 15);
}

TEST(Modes, TextModeIsClearedWithColourSevenAndTheCursorHome) {
  runtime::resetMachine();
  // Colour, cursor and cells are moved off their starting values first, so the checks show that
  // setTextMode itself sets them.
  Screen::setColour(14);
  Screen::locate(9, 9);
  Screen::print("abc");
  Screen::setTextMode();
  const runtime::VideoState& v = runtime::machine().video;
  EXPECT_EQ(Screen::colour(), 7);
  EXPECT_EQ(cursor(), (Cursor{1, 1}));
  for (const runtime::TextCell& cell : v.text) ASSERT_EQ(cell.character, ' ');
  Screen::setColour(14);
  Screen::printOn("Q");
  EXPECT_EQ(v.text[0].character, 'Q');
  EXPECT_EQ(v.text[0].colour, 14);
}

TEST(Modes, EveryVisibleChangeIsCounted) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing and work on the
    // global machine.
    void (*change)();
  };
  const Case cases[] = {
      {"print", [] { Screen::printOn("a"); }},
      {"scroll",
       [] {
         Screen::locate(25, 1);
         // An empty text draws no character, so the rise in the count has to come from the scroll.
         Screen::print("");
       }},
      {"clear", [] { Screen::clear(); }},
      {"pset", [] { Screen::pset(1, 1, 2); }},
      {"line", [] { Screen::line(0, 0, 9, 9, 2); }},
      {"box", [] { Screen::line(0, 0, 9, 9, 2, Screen::LineKind::Box); }},
      {"circle", [] { Screen::circle(50, 50, 10, 2); }},
      {"paint", [] { Screen::paint(0, 0, 2); }},
      {"putBlock",
       [] {
         Screen::putBlock(0, 0, Screen::Block{1, 1, {5}});
       }},
      {"palette entry", [] { Screen::setPaletteEntry(3, 0); }},
      {"palette reset", [] { Screen::resetPalette(); }},
      {"colour table port", [] { Dac::writeData(1); }},
      {"video byte", [] { Screen::writeVideoByte(100, 3); }},
  };
  for (const Case& c : cases) {
    runtime::resetMachine();
    Screen::setGraphicsMode();
    // Read after the mode switch, so that a change counted by the switch itself cannot make a case
    // pass. The check asks for a rise and not for its size, which leaves an operation free to
    // count more than once.
    const std::uint64_t before = runtime::machine().video.changes;
    c.change();
    EXPECT_GT(runtime::machine().video.changes, before) << c.what;
  }
}

}  // namespace

}  // namespace chidon
