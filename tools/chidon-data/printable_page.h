#pragma once
// chidon-data print: the questions of a set on paper, for the teacher's desk: one HTML page, right to
// left, every topic with its questions and their four answers in the order the game shows them, the
// right one marked. No script, nothing fetched: a browser opens it from disk and prints it.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace chidon::data {

// A map question's place in degrees, as its source writes them.
struct PrintedPlace {
  std::string latitude;
  std::string longitude;
};

struct PrintedQuestion {
  std::string text;                    // UTF-8, logical order
  std::optional<PrintedPlace> place;   // a map question's
  std::array<std::string, 4> answers;  // in the order shown, keys 1 to 4
  int right = 0;                       // the right answer's place, from 0
};

struct PrintedTopic {
  std::string name;
  bool map = false;
  std::vector<PrintedQuestion> questions;
};

struct PrintedSet {
  std::string title;  // the set's file or directory name
  std::vector<PrintedTopic> topics;
};

// Text with &, <, >, " and ' written as HTML's character references.
std::string escapedHtml(std::string_view text);

std::string printablePage(const PrintedSet& set);

}  // namespace chidon::data
