// Spreadsheets as question sets: every way a spreadsheet saves the same sheet gives the same set, the
// right answer walks over keys 1 to 4, and a bad row is said with its row.

#include <gtest/gtest.h>

#include "hebrew/hebrew_text.h"
#include "sets/csv_import.h"

namespace chidon {

namespace {

using sets::CsvEncoding;

// UTF-8 as Windows-1255 saves it: the Hebrew letters at 0xE0, ASCII as it is (the test's sheets hold
// nothing else).
std::string windows1255(std::string_view utf8) {
  std::string bytes;
  // Text that is not valid UTF-8 becomes an empty sheet here, so the literals given to this helper
  // have to be valid.
  const std::u32string text = hebrew::decodeUtf8(utf8).value_or(U"");
  for (const char32_t c : text) {
    // The 27 letters, final forms included, stand in the same order in both codes, so one offset
    // serves them all: shin, U+05E9, is 0x19 past alef and becomes 0xE0 + 0x19 = 0xF9.
    if (c >= U'\u05D0' && c <= U'\u05EA') {
      bytes += static_cast<char>(0xE0 + (c - U'\u05D0'));
    } else {
      // A character outside the two ranges fails the test but does not stop it, and its low byte
      // is still added.
      EXPECT_LT(c, 0x80u) << "the test's sheets hold Hebrew letters and ASCII only";
      bytes += static_cast<char>(c);
    }
  }
  return bytes;
}

// The set without its comment lines, which name rows (and rows move with a row of column names).
std::string withoutComments(const std::string& set) {
  std::string out;
  std::size_t start = 0;
  while (start < set.size()) {
    const std::size_t end = set.find('\n', start);
    // When no line end is left, end is npos and the length is far too large; substr then cuts it
    // to the rest of the text.
    const std::string line = set.substr(start, end - start);
    // Blank lines are kept, so the layout of the set is compared too. A last line without a line
    // end gains one.
    if (!line.starts_with('#')) out += line + '\n';
    start = end == std::string::npos ? set.size() : end + 1;
  }
  return out;
}

// All the problems as one text, a line for each. An empty text means the sheet was taken without
// complaint, and comparing against it prints the messages when it was not.
std::string problemsOf(const sets::CsvImport& imported) {
  std::string out;
  for (const sets::SetProblem& problem : imported.problems)
    out += sets::csvEnglishLine("s.csv", problem) + "\n";
  return out;
}

// The set every sheet of the dialect table holds: the second question has its right answer second.
constexpr const char* kAnimals =
    "[נושא] חיות\n"
    "\n"
    "? מי נקרא \"מלך החיות\"?\n"
    "* האריה\n"
    "- הנמר\n"
    "- הזאב\n"
    "- הדוב\n"
    "\n"
    "? כמה רגליים יש לעכביש, ולנמלה?\n"
    "- ארבע ושש\n"
    "* שמונה ושש\n"
    "- שש ושמונה\n"
    "- שמונה ושמונה\n";

// Apart from the bytes of the sheet and the rule, the fields are what the importer has to find out
// by itself: importCsv is given nothing but the text.
struct DialectCase {
  std::string csv;
  CsvEncoding encoding;
  bool byteOrderMark;
  char separator;
  bool columnNames;
  const char* rule;
};

TEST(CsvImport, EveryWayASpreadsheetSavesTheSheetGivesTheSameSet) {
  // The first question is quoted because it holds quotes, each doubled inside the cell; the second
  // because of its comma, which would otherwise split it into two cells.
  const std::string rows =
      "חיות,\"מי נקרא \"\"מלך החיות\"\"?\",האריה,הנמר,הזאב,הדוב\r\n"
      "חיות,\"כמה רגליים יש לעכביש, ולנמלה?\",שמונה ושש,ארבע ושש,שש ושמונה,שמונה ושמונה\r\n";
  // The same two rows for a sheet split at semicolons. The comma is now plain text, and the quotes
  // stand single because a cell that does not open with a quote takes them as they are.
  const std::string semicolonRows =
      "חיות;מי נקרא \"מלך החיות\"?;האריה;הנמר;הזאב;הדוב\r\n"
      "חיות;כמה רגליים יש לעכביש, ולנמלה?;שמונה ושש;ארבע ושש;שש ושמונה;שמונה ושמונה\r\n";
  const std::string hebrewNames = "נושא;שאלה;תשובה נכונה;תשובה שגויה 1;תשובה שגויה 2;תשובה שגויה 3\r\n";
  // All seven sheets have to end as kAnimals. The right answer stands first among the answers in
  // each sheet, or under its own name, and the importer moves it, so the second question has it in
  // second place. Names are matched whatever their letter case, with or without a blank before the
  // number: "wrong 1" and "Wrong1" name the same kind of column. Where a header is present the
  // columns follow its names, and without one they follow the fixed order of topic, question,
  // right answer and three wrong ones.
  const DialectCase cases[] = {
      {rows, CsvEncoding::Utf8, false, ',', false, "UTF-8 with commas and no row of column names"},
      {"\xEF\xBB\xBF"
       "topic,question,right answer,wrong 1,wrong 2,wrong 3\r\n" +
           rows,
       CsvEncoding::Utf8, true, ',', true, "a byte order mark and English column names"},
      {windows1255(hebrewNames + semicolonRows), CsvEncoding::Windows1255, false, ';', true,
       "Windows-1255 with semicolons and Hebrew column names"},
      {windows1255(semicolonRows), CsvEncoding::Windows1255, false, ';', false,
       "Windows-1255 without column names"},
      {"Question,Wrong1,Wrong2,Topic,Right Answer,Wrong3\n"
       "\"מי נקרא \"\"מלך החיות\"\"?\",הנמר,הזאב,חיות,האריה,הדוב\n"
       "\"כמה רגליים יש לעכביש, ולנמלה?\",ארבע ושש,שש ושמונה,חיות,שמונה ושש,שמונה ושמונה\n",
       CsvEncoding::Utf8, false, ',', true, "named columns may stand in any order, with LF line ends"},
      {"נושא,שאלה,תשובה 1,תשובה 2,תשובה 3,תשובה 4,הערות\r"
       "חיות,\"מי נקרא \"\"מלך החיות\"\"?\",האריה,הנמר,הזאב,הדוב,מספר משלי\r"
       ",\"כמה רגליים יש לעכביש, ולנמלה?\",שמונה ושש,ארבע ושש,שש ושמונה,שמונה ושמונה,\r",
       CsvEncoding::Utf8, false, ',', true,
       "answer 1 to 4 hold the right one first, an unnamed column is left alone, an empty topic goes on "
       "with the one above, CR line ends"},
      {"חיות,\"מי נקרא\n\"\"מלך החיות\"\"?\",  האריה ,הנמר,הזאב,הדוב,,,\r\n"
       "\r\n"
       ",,,,,\r\n"
       "חיות,\"כמה רגליים\r\n  יש לעכביש, ולנמלה?\",שמונה ושש,ארבע ושש,שש ושמונה,שמונה ושמונה",
       CsvEncoding::Utf8, false, ',', false,
       "a line break in a quoted cell is a blank, blanks round a cell and blank rows go, the last line "
       "needs no line end"},
  };
  for (const DialectCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const sets::CsvImport imported = sets::importCsv(c.csv);
    EXPECT_EQ(problemsOf(imported), "");
    // Comments are left out because they carry row numbers: a header or a blank row shifts those
    // without changing the questions.
    EXPECT_EQ(withoutComments(imported.set), kAnimals);
    EXPECT_EQ(imported.encoding, c.encoding);
    EXPECT_EQ(imported.byteOrderMark, c.byteOrderMark);
    EXPECT_EQ(imported.separator, c.separator);
    EXPECT_EQ(imported.columnNames, c.columnNames);
    // Counts questions only. Header rows and blank rows, also those made of commas alone, are not
    // in it.
    EXPECT_EQ(imported.questions, 2);
  }
}

TEST(CsvImport, TheRightAnswerWalksOverTheFourPlacesTopicByTopic) {
  // Topics interleaved in the sheet: each counts its own questions, in the order of its rows.
  std::string csv;
  for (int n = 0; n < 6; ++n) {
    // Rows 0, 1, 3 and 4 go to the first topic, rows 2 and 5 to the second, so the rows of the two
    // are mixed and each has its own count.
    const std::string topic = n % 3 == 2 ? "ב" : "א";
    const std::string q = std::to_string(n);
    const std::vector<std::string> cells = {
        topic, "שאלה " + q, "נכונה " + q, "שגויה " + q + "א", "שגויה " + q + "ב", "שגויה " + q + "ג"};
    // The comma goes before each cell but the first, so no row ends in an empty cell.
    for (std::size_t c = 0; c < cells.size(); ++c) csv.append(c > 0 ? "," : "").append(cells[c]);
    csv += '\n';
  }
  const sets::CsvImport imported = sets::importCsv(csv);
  ASSERT_EQ(problemsOf(imported), "");
  const std::string answers = [&] {
    std::string out;
    // Keeps the lines of topics and answers and drops questions, comments and blanks. Each line of
    // the set ends with a line end, so end + 1 is where the next one starts.
    for (std::size_t start = 0; start < imported.set.size();) {
      const std::size_t end = imported.set.find('\n', start);
      const std::string line = imported.set.substr(start, end - start);
      if (line.starts_with("[") || line.starts_with("*") || line.starts_with("-")) out += line + "\n";
      start = end + 1;
    }
    return out;
  }();
  // The place follows the question's count within its topic, not its row. In the first topic
  // questions 0, 1, 3 and 4 are the first to the fourth, and the right answer stands in places 1
  // to 4. The second topic starts over: question 2 has it first, question 5 second. The wrong
  // answers keep their order from the sheet and close up around it.
  EXPECT_EQ(answers,
            "[נושא] א\n"
            "* נכונה 0\n- שגויה 0א\n- שגויה 0ב\n- שגויה 0ג\n"
            "- שגויה 1א\n* נכונה 1\n- שגויה 1ב\n- שגויה 1ג\n"
            "- שגויה 3א\n- שגויה 3ב\n* נכונה 3\n- שגויה 3ג\n"
            "- שגויה 4א\n- שגויה 4ב\n- שגויה 4ג\n* נכונה 4\n"
            "[נושא] ב\n"
            "* נכונה 2\n- שגויה 2א\n- שגויה 2ב\n- שגויה 2ג\n"
            "- שגויה 5א\n* נכונה 5\n- שגויה 5ב\n- שגויה 5ג\n");
}

TEST(CsvImport, EachLineOfTheSetKnowsItsRow) {
  // The header is row 1 and the blank line is row 2, so the first question is in row 3: rows are
  // counted as the spreadsheet shows them, skipped ones included.
  const sets::CsvImport imported = sets::importCsv(
      "נושא,שאלה,נכונה,שגויה,שגויה,שגויה\n"
      "\n"
      "א,ש1,נ,ש,ת,ר\n"
      "ב,ש2,נ,ש,ת,ר\n"
      "א,ש3,נ,ש,ת,ר\n");
  ASSERT_EQ(problemsOf(imported), "");
  std::string lines;
  std::size_t n = 0;
  // n is the index of a line from zero and moves on at blank lines too, since rowOfLine has an
  // entry for those as well.
  for (std::size_t start = 0; start < imported.set.size(); ++n) {
    const std::size_t end = imported.set.find('\n', start);
    const std::string line = imported.set.substr(start, end - start);
    // at() throws if the set has more lines than rowOfLine has entries; the size check after the
    // loop catches the opposite.
    if (!line.empty()) lines += std::to_string(imported.rowOfLine.at(n)) + " " + line + "\n";
    start = end + 1;
  }
  EXPECT_EQ(n, imported.rowOfLine.size());
  // The set gathers a topic's questions, so the rows come as 3, 5, 4 and not in sheet order. That
  // is why a line needs its row stored and cannot have it worked out. The line of a topic carries
  // the row of its first question.
  EXPECT_EQ(lines,
            "3 [נושא] א\n"
            "3 # שורה 3\n3 ? ש1\n3 * נ\n3 - ש\n3 - ת\n3 - ר\n"
            "5 # שורה 5\n5 ? ש3\n5 - ש\n5 * נ\n5 - ת\n5 - ר\n"
            "4 [נושא] ב\n"
            "4 # שורה 4\n4 ? ש2\n4 * נ\n4 - ש\n4 - ת\n4 - ר\n");
}

TEST(CsvImport, LatitudeAndLongitudeColumnsMakeAMapTopic) {
  struct MapCase {
    std::string csv;
    const char* rule;
  };
  // A topic becomes a map topic through its rows that hold a place. In the first sheet the second
  // topic leaves both cells empty and stays a text topic. A decimal comma can be read only because
  // that sheet is split at semicolons: "31,778" becomes 31.778. The degree signs of the last sheet
  // are dropped, so all three give the same line of coordinates.
  const MapCase cases[] = {
      {"נושא,שאלה,נכונה,שגויה,שגויה,שגויה,קו רוחב,קו אורך\n"
       "חידון,מה שם העיר?,ירושלים,חיפה,אילת,צפת,31.778,35.235\n"
       "מקומות,באיזה ים?,ים המלח,ים כנרת,ים סוף,הים התיכון,,\n",
       "Hebrew names; a row with no place is a text question of another topic"},
      {"topic;question;right;wrong;wrong;wrong;lat;lon\n"
       "חידון;מה שם העיר?;ירושלים;חיפה;אילת;צפת;31,778;35,235\n",
       "semicolons with decimal commas"},
      {"חידון,מה שם העיר?,ירושלים,חיפה,אילת,צפת,31.778°,35.235°\n",
       "no column names: columns G and H, degrees"},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const sets::CsvImport imported = sets::importCsv(c.csv);
    EXPECT_EQ(problemsOf(imported), "");
    // Only the start of the set is compared, since the first sheet goes on with a second topic.
    EXPECT_TRUE(withoutComments(imported.set)
                    .starts_with("[מפה] חידון\n\n? מה שם העיר?\n@ 31.778, 35.235\n* ירושלים\n- חיפה\n"))
        << imported.set;
  }
}

// Repeats a whole piece of text, which a Hebrew letter needs: it is two bytes in UTF-8, so the
// string constructor that repeats one char will not do. A count of zero gives an empty text.
std::string times(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

struct BadCase {
  std::string csv;
  const char* problems;
  const char* rule;
};

TEST(CsvImport, EachProblemIsSaidWithItsRow) {
  // As the first line of a sheet this takes row 1 and moves the rest down: in names + good the
  // question is row 2, in good alone it is row 1. The three wrong answers may share one name,
  // while a question column may be named only once.
  const std::string names = "נושא,שאלה,נכונה,שגויה,שגויה,שגויה\n";
  const std::string good = "א,ש,נ,ש1,ש2,ש3\n";
  // Rows and columns can be counted off in the text. The first case has a header in row 1 and good
  // rows at 2 and 4; row 3 has nothing in its fourth cell, D, and row 5 stops after five cells, so
  // F is missing. In the second case the open quote swallows the good row after it, and only the
  // quote is reported. The 29 letters of the long answer take 58 bytes, yet the message says 29,
  // so the limit of 28 counts characters. The UTF-16 literal is split because "a" is a hex digit
  // and would be read into the escape before it; its length is given because it holds NULs.
  const BadCase cases[] = {
      {names + good + "א,ש,נ,,ש2,ש3\n" + good + "א,ש,נ,ש1,ש2\n",
       "s.csv: row 3: column D (wrong answer 1) is empty\n"
       "s.csv: row 5: column F (wrong answer 3) is empty\n",
       "an empty cell, and a short row, by row and column"},
      {good + "א,\"ש,נ,ש1,ש2,ש3\n" + good,
       "s.csv: row 2: the quote that opens column B is never closed: the rest of the file fell into the "
       "cell; close "
       "it\n",
       "a quote never closed, at the row where it opened"},
      {",ש,נ,ש1,ש2,ש3\n" + good, "s.csv: row 1: column A (topic) is empty, and no row above names a topic\n",
       "the first question needs a topic"},
      {"נושא,שאלה,נכונה,שגויה,שגויה\n" + good,
       "s.csv: row 1: columns named as wrong answers (wrong answer, תשובה שגויה): 2; a question has three\n",
       "column names short of a wrong answer"},
      {"נושא,נכונה,שגויה,שגויה,שגויה,שאלה,שאלה\n" + good,
       "s.csv: row 1: columns F and G are both named question; keep one\n", "a name given twice"},
      {"topic,right,wrong,wrong,wrong\n" + good,
       "s.csv: row 1: no column is named question; a row of column names names topic, question, right "
       "answer, three wrong answers, and for a map question latitude and longitude, in English or in "
       "Hebrew\n",
       "no question column"},
      {"נושא,שאלה,נכונה,שגויה,שגויה\n" + good + "א,\"ש,נ\n",
       "s.csv: row 1: columns named as wrong answers (wrong answer, תשובה שגויה): 2; a question has three\n"
       "s.csv: row 3: the quote that opens column B is never closed: the rest of the file fell into the "
       "cell; "
       "close it\n",
       "problems of the column names and of a later row, in row order"},
      {"נושא,שאלה,נכונה,שגויה,שגויה,שגויה,lat\n" + good,
       "s.csv: row 1: a column is named latitude but none longitude; a place takes both\n", "latitude alone"},
      {good + "א,ש,נ,ש1,ש2,ש3,31.7,35.2\n" + "א,ש,נ,ש1,ש2,ש3,צפון,35.2\n" + "א,ש,נ,ש1,ש2,ש3,31.7,35.2,הערה\n",
       "s.csv: row 1: no latitude and longitude, but row 2 makes \"א\" a map topic, whose every question "
       "marks a "
       "place\n"
       "s.csv: row 3: column G (latitude) \"צפון\" is not a number of degrees\n"
       "s.csv: row 4: column I holds text past the columns of a question (topic, question, right answer, "
       "three "
       "wrong answers, and for a map question latitude and longitude); a first row of column names lets "
       "other columns be\n",
       "places: a topic is a map topic throughout, a number of degrees, nothing past column H"},
      {good + "\xD7\x90,\xD7\xA9,\xE9,a,b,c\n",
       "s.csv: row 2: column C is not valid UTF-8; save the sheet as \"CSV UTF-8\"\n",
       "a broken byte in a UTF-8 sheet is not taken for Windows-1255"},
      {good + "x,y,\xC9t\xC9,a,b,c\n",
       "s.csv: row 2: column C is not valid UTF-8; save the sheet as \"CSV UTF-8\"\n",
       "neither UTF-8 nor Hebrew: a Latin code page"},
      {windows1255(good) + "\xE0,\xF9,\x81,a,b,c\n",
       "s.csv: row 2: column C holds a byte that Windows-1255 leaves undefined; save the sheet as \"CSV "
       "UTF-8\"\n",
       "a byte Windows-1255 does not define"},
      {std::string("\xFF\xFE"
                   "a\0,\0",
                   6),
       "s.csv: the file is UTF-16 (\"Unicode text\"); save the sheet as \"CSV UTF-8\"\n",
       "UTF-16, as \"Unicode text\" saves"},
      {names + ",,,,,\n",
       "s.csv: the sheet holds no question: a row a question, with its topic, question, right answer, three "
       "wrong answers, and for a map question latitude and longitude\n",
       "a sheet of column names alone"},
      {names + good + "א,ש," + times("א", 29) + ",ש1,ש2,ש3\n" + "א,ש,נ,ש1,ש1,ש3\n" + "א,שָׁלוֹם,נ,ש1,ש2,ש3\n",
       "s.csv: row 3: the answer has 29 characters; at most 28 fit in its frame; shorten it\n"
       "s.csv: row 4: columns D and E hold the same answer; each answer differs from the others\n"
       "s.csv: row 5: vowel points and cantillation marks are removed from this line, since the game's font "
       "has "
       "none\n",
       "the set reader's checks of every text, at the rows they come from"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.rule);
    // The whole text is compared, so a second message that merely follows from the first fails the
    // case as much as a missing one, and the order of the rows counts too.
    EXPECT_EQ(problemsOf(sets::importCsv(c.csv)), c.problems);
  }
}

// A sheet broken on every row, or longer than any set, is said in a few lines, never in thousands.
TEST(CsvImport, AHugeOrBrokenSheetIsSaidInAFewLines) {
  // Each row has a topic and nothing else, so its five other cells are empty: 30 rows make 150
  // problems. The first hundred cover rows 1 to 20, and one more entry stands for the 50 that
  // start at row 21.
  const sets::CsvImport broken = sets::importCsv(times("א\n", 30));
  ASSERT_EQ(broken.problems.size(), 101u) << "five empty cells a row: the first hundred, and how many more";
  EXPECT_EQ(sets::csvEnglishLine("s.csv", broken.problems.back()),
            "s.csv: row 21: and 50 more problems from this row on; mend those above first");

  const std::string row = "חיות,שאלה,נכונה,ש1,ש2,ש3\n";
  // 4 * 32767 = 131068 is the most questions a set holds. The limit on rows is two higher, 131070,
  // so the five extra rows, 131073 in all, are enough to pass it. The sheet then gets one message,
  // not one for each row too many.
  const sets::CsvImport huge = sets::importCsv(times(row, 4 * 32767 + 5));
  EXPECT_EQ(problemsOf(huge),
            "s.csv: row 131070: the sheet goes on past row 131070, more than a set holds (131068 questions); "
            "split it\n");
}

// The page shows a sheet's problems in Hebrew: the row, then the message of the same table.
TEST(CsvImport, AProblemOfTheSheetReadsInHebrewToo) {
  const sets::CsvImport imported = sets::importCsv("א,ש,נ,ש1,ש2,ש3\nא,ש,,ש1,ש2,ש3\n");
  // Stops here if the count is wrong, since the next line takes the first problem. The good first
  // row makes sure that the row number in the message is really counted.
  ASSERT_EQ(imported.problems.size(), 1u);
  EXPECT_EQ(sets::hebrewLine(imported.problems[0]), "שורה 2: עמודה C (תשובה נכונה) ריקה");
}

// Opened as chidon and the page open a set: the game's files of a sheet that plays, else its problems
// at their rows and no files.
TEST(CsvImport, ASheetOpensAsASet) {
  // One row without column names is a whole set: one topic with one question.
  const sets::OpenedSet opened = sets::openSpreadsheet("בעלי חיים,כמה רגליים יש לעכביש?,שמונה,שש,עשר,ארבע\n");
  EXPECT_TRUE(opened.playable());
  ASSERT_EQ(opened.set.topics.size(), 1u);
  EXPECT_EQ(opened.set.topics[0].name, "בעלי חיים");
  // The stem comes from the same function that names the files, so the test depends only on the
  // ending and on the number 1.
  EXPECT_TRUE(opened.files.contains(sets::setQuestionFileStem(1) + ".trv"));

  // The first row is good, the second has the same answer in D and E, and the third ends in an
  // empty F. One bad row is enough to refuse the sheet, and the good row gives no files of its
  // own.
  const sets::OpenedSet refused = sets::openSpreadsheet("א,ש,נ,ש1,ש2,ש3\nא,ש,נ,ש1,ש1,ש3\nא,ש,נ,ש1,ש2,\n");
  EXPECT_FALSE(refused.playable());
  EXPECT_TRUE(refused.files.empty());
  std::string lines;
  for (const sets::SetProblem& problem : refused.problems) lines += sets::hebrewLine(problem) + "\n";
  // The two messages come from different kinds of check, on equal answers and on an empty cell,
  // and still stand in the order of their rows.
  EXPECT_EQ(lines,
            "שורה 2: בעמודות D ו-E אותה תשובה; כל תשובה שונה מהאחרות\n"
            "שורה 3: עמודה F (תשובה שגויה 3) ריקה\n");
}

// The index counts from zero, and the letters have no digit for nothing, so this is not plain base
// 26: after Z, 25, comes AA. One letter names 26 columns and two letters 26 * 26 = 676, together
// 702, which makes 701 the last with two letters and 702 the first with three.
TEST(CsvImport, ColumnsPastZAreNamedAsSpreadsheetsNameThem) {
  EXPECT_EQ(sets::columnLetters(0), "A");
  EXPECT_EQ(sets::columnLetters(25), "Z");
  EXPECT_EQ(sets::columnLetters(26), "AA");
  EXPECT_EQ(sets::columnLetters(701), "ZZ");
  EXPECT_EQ(sets::columnLetters(702), "AAA");
}

}  // namespace

}  // namespace chidon
