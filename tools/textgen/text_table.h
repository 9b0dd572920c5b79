#pragma once
// chidon-textgen's tables: the game's texts (src/game/texts.txt) and its topic table
// (src/files/topics.txt), both UTF-8 in logical order, read and turned into the game's bytes (code page
// 862, visual order) through the conversion chidon-data uses, checked against the bytes each text is
// known to give, and written out as C++ constants.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace chidon::textgen {

struct TableText {
  int line = 0;           // where it stands in its table
  std::string name;       // what the game calls it: a C++ name for a text, the file stem for a topic
  std::string utf8;       // as written
  std::string gameBytes;  // code page 862, visual order
};

struct TopicRow {
  TableText name;  // name.name is the file stem
  int questionCount = 0;
  bool map = false;
  int menuColour = 0;
};

// Texts: "NAME "TEXT"" a line. Fails with "FILE:LINE: what is wrong" at the first problem.
runtime::Result<std::vector<TableText>> readTexts(std::string_view content, std::string_view file);
// Topics: "STEM QUESTIONS ROUND COLOUR "NAME"" a line.
runtime::Result<std::vector<TopicRow>> readTopics(std::string_view content, std::string_view file);

// The check file: "NAME HEX" a line. One problem a line: a text whose bytes differ from the recorded ones,
// a recorded name the table lacks, a line that is no record. A text with no record is not checked.
std::vector<std::string> checkBytes(const std::vector<TableText>& texts, std::string_view checkContent,
                                    std::string_view checkFile, std::string_view tableFile);

// The constants, as included by game/texts.h and files/topics.h.
std::string textsSource(const std::vector<TableText>& texts, std::string_view tableFile);
std::string topicsSource(const std::vector<TopicRow>& topics, std::string_view tableFile);

// A C++ string literal that holds exactly these bytes.
std::string cppLiteral(std::string_view bytes);

}  // namespace chidon::textgen
