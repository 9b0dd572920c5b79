#pragma once
// A question set file opened for a run of chidon: everything the application needs of it, made here so
// that the application itself knows nothing of the set's format (the page's build carries none of it;
// the executable hands this opener to the application, as it hands it the window).

#include <string>
#include <vector>

#include "files/quiz.h"
#include "runtime/files.h"
#include "runtime/result.h"
#include "sets/set_name.h"

namespace chidon::sets {

// The width of the window's report of a set's problems: the text screen's, less a column each side.
inline constexpr int kReportColumns = 78;

// The set's problems as the window shows them, code page 862 in visual order.
struct SetReport {
  std::string title;                               // the file's name, and that the game waits for them
  std::vector<std::vector<std::string>> problems;  // each problem's rows, at most kReportColumns wide
  std::vector<bool> warnings;                      // which of them are warnings
  std::string more;                                // the footer of a page with more after it
  std::string last;                                // and of the last page
};

struct SetForRun {
  bool playable = false;
  std::vector<std::string> lines;  // every problem and warning in English, "FILE:LINE: ...", in line order
  SetReport report;                // the same in Hebrew, for the window
  runtime::FileLayer files;        // the game's files made from the set; none when it cannot be played
  QuizSettings settings;           // the set's own seconds and showing of the answer
};

// Reads the set at path (a regular file of bounded size) and opens it; a file that cannot be read is
// the one line that says why.
runtime::Result<SetForRun> openSetForRun(const std::string& path);

}  // namespace chidon::sets
