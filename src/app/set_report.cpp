#include "app/set_report.h"

#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace chidon::app {

namespace {

constexpr int kTitleRow = 1;
constexpr int kFirstRow = 3;
constexpr int kLastRow = runtime::kTextRows - 2;
constexpr int kFooterRow = runtime::kTextRows;
constexpr int kTitleColour = 14;    // yellow
constexpr int kProblemColour = 15;  // white
constexpr int kWarningColour = 11;  // light cyan
constexpr int kFooterColour = 7;    // grey

// A row ending at the last column but one, as Hebrew reads from the right. The row stays where it is
// written (the footer on the last row must not scroll the screen).
void rightAligned(int row, const std::string& text, int colour) {
  Screen::setColour(colour);
  Screen::locate(row, std::max(1, runtime::kTextColumns - static_cast<int>(text.size())));
  Screen::printOn(text);
}

}  // namespace

void showSetReport(const sets::SetReport& report) {
  Screen::setTextMode();
  std::size_t next = 0;
  do {
    Screen::clear();
    rightAligned(kTitleRow, report.title, kTitleColour);
    int row = kFirstRow;
    // Whole problems only, and at least one a screen.
    while (next < report.problems.size() &&
           (row == kFirstRow || row + static_cast<int>(report.problems[next].size()) - 1 <= kLastRow)) {
      const int colour = report.warnings[next] ? kWarningColour : kProblemColour;
      for (const std::string& text : report.problems[next]) {
        if (row <= kLastRow) rightAligned(row++, text, colour);
      }
      ++next;
    }
    rightAligned(kFooterRow, next < report.problems.size() ? report.more : report.last, kFooterColour);
    Keyboard::waitKey();
  } while (next < report.problems.size());
}

}  // namespace chidon::app
