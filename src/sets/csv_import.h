#pragma once
// A spreadsheet of questions (CSV, csv_table.h) as a question set: one row a question, its columns the
// topic, the question, the right answer and three wrong ones, and for a map question the place's
// latitude and longitude. chidon-data import writes the set; the page opens a spreadsheet through it.
//
// A first row of column names is optional. It is taken as one when two or more of its cells, and at
// least half of those that are not empty, are names of columns (English or Hebrew: topic / נושא, question /
// שאלה, right answer / תשובה נכונה, wrong answer / תשובה שגויה, latitude / קו רוחב, longitude / קו אורך, and
// a few more; a number after a name, as in "wrong 2", is left out); its columns may then stand in any order
// and others are left alone. Without one the columns are, from A: topic, question, right answer, three wrong
// answers, and optionally latitude and longitude. An empty topic cell goes on with the topic of the row
// above. Topics follow in the order they are first seen; a topic whose rows give places is a map topic.
//
// The answers are placed so that the right one falls evenly on keys 1 to 4: question k of a topic
// (from 0, in the order of its rows) has the right answer at place k mod 4 + 1, and the wrong ones fill
// the other places in the order of their columns.

#include <string>
#include <string_view>
#include <vector>

#include "sets/csv_table.h"
#include "sets/set_conversion.h"

namespace chidon::sets {

// The place (from 0) of the right answer of question k (from 0) of a topic.
constexpr int rightAnswerPlace(int k) {
  return k % 4;
}

struct CsvImport {
  std::string set;                   // the question set's text (the .chidon file)
  std::vector<int> rowOfLine;        // for line n of the set (from 1), at n - 1: its row, 0 for none
  std::vector<SetProblem> problems;  // their line is the sheet's row (0: the file); in row order
  // What was found, for the tool to say.
  CsvEncoding encoding = CsvEncoding::Utf8;
  bool byteOrderMark = false;
  char separator = ',';
  bool columnNames = false;
  int questions = 0;
};

// The sheet made into a set, and the set checked as the set reader checks any (its problems said at the
// rows their lines come from).
CsvImport importCsv(std::string_view bytes);

// A spreadsheet opened as chidon and the page open a set (set_conversion.h): imported, checked and made
// into the game's files; every problem and warning at its row.
OpenedSet openSpreadsheet(std::string_view bytes);

// The line chidon-data says a problem of the sheet in: "FILE: row 5: TEXT" (a warning's mark is the
// report's, as with englishPlace). The Hebrew one is hebrewLine's: a row of a sheet is a שורה too.
std::string csvEnglishLine(std::string_view file, const SetProblem& problem);

}  // namespace chidon::sets
