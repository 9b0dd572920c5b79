// The question screen's background: a field of blue rings round the middle and three framed boxes for
// the scores, the question and the answers. The counters are single precision, as the colours and
// radii are worked out from them.

#include "pictures/backdrop.h"

#include "runtime/screen.h"

namespace chidon {

namespace {

int rounded(float value) {
  return static_cast<int>(std::lround(value));
}

struct BoxCorners {
  int x1, y1, x2, y2;
};

constexpr std::array<BoxCorners, 3> kBoxes{{
    {4, 4, 115, 36},     // scores
    {5, 44, 303, 59},    // question
    {48, 68, 311, 131},  // answers
}};

}  // namespace

void drawBackdrop() {
  Screen::setPaletteEntry(1, 4128768);  // blue: the scores and the seconds
  Screen::setPaletteEntry(2, 16191);    // yellow: the question
  Screen::setPaletteEntry(3, 4144959);  // white: the frames
  Screen::setPaletteEntry(4, 14848);    // green: the answers
  Screen::setPaletteEntry(5, 4131391);  // pink: the feedback message

  // Entries 68 down to 6: red 1, green 1, blue 63 down to 1.
  for (float i = 63.0F; i >= 1.0F; i -= 1.0F) {
    Screen::setPaletteEntry(rounded(i + 5.0F), static_cast<std::int32_t>(std::lround(i * 65536.0F + 257.0F)));
  }
  // Entries 131 down to 69: red and green 63 down to 1, blue 63.
  for (float i = 63.0F; i >= 1.0F; i -= 1.0F) {
    Screen::setPaletteEntry(rounded(i + 63.0F + 5.0F),
                            static_cast<std::int32_t>(std::lround(i * 256.0F + 4128768.0F + i)));
  }

  // From the outermost ring in; each pair of outlines closes the gaps of a single one.
  float colour = 25.0F;
  for (float i = 66.0F; i >= 1.0F; i -= 1.0F) {
    colour += 1.0F;
    Screen::circle(160, 100, i + 90.0F, rounded(colour), 0.6);
    Screen::circle(160, 100, i + 90.0F, rounded(colour), 0.6058);
  }
  Screen::paint(160, 100, rounded(colour));

  for (const BoxCorners& box : kBoxes) {
    Screen::line(box.x1, box.y1, box.x2, box.y2, 0, Screen::LineKind::FilledBox);
    Screen::line(box.x1, box.y1, box.x2, box.y2, 3, Screen::LineKind::Box);
  }
}

}  // namespace chidon
