// The field splitter of the game's text files: every field of each case with its line and how it was
// written; and the passing of blank lines before a number.

#include "runtime/fields.h"

#include <gtest/gtest.h>

#include <ostream>

#include "fixtures/field_cases.h"

namespace chidon {

namespace fixtures {

void PrintTo(const ExpectedField& field, std::ostream* out) {
  static constexpr const char* kForms[] = {"plain", "quoted", "unclosed", "dropped"};
  *out << "line " << field.line << " " << kForms[static_cast<int>(field.form)] << " "
       << testing::PrintToString(field.text);
}

}  // namespace fixtures

namespace {

using fixtures::FieldForm;

// The fields as the table writes them. A field is one form only: unquoted, it cannot be unclosed or
// have text dropped, and a quote left open has nothing after it to drop.
std::vector<fixtures::ExpectedField> asWritten(const std::vector<runtime::Field>& fields) {
  std::vector<fixtures::ExpectedField> written;
  for (const runtime::Field& field : fields) {
    EXPECT_FALSE(!field.quoted && (field.unclosedQuote || field.droppedText)) << field.text;
    EXPECT_FALSE(field.unclosedQuote && field.droppedText) << field.text;
    const FieldForm form = !field.quoted         ? FieldForm::Plain
                           : field.unclosedQuote ? FieldForm::Unclosed
                           : field.droppedText   ? FieldForm::Dropped
                                                 : FieldForm::Quoted;
    written.push_back({field.text, field.line, form});
  }
  return written;
}

TEST(FieldSplitter, SplitsEachCaseIntoItsFields) {
  for (const fixtures::FieldCase& c : fixtures::kFieldCases) {
    EXPECT_EQ(asWritten(runtime::splitFields(c.bytes)), c.fields) << c.rule;
  }
}

TEST(FieldSplitter, ANumberMayStandOnALineOfItsOwnAfterBlankLines) {
  struct Case {
    const char* rule;
    std::string bytes;
    std::string field;  // the field after the first, read after passing blank lines
    int line;
  };
  const Case cases[] = {
      {"empty lines are passed and counted", "1\r\n\r\n\r\n  7\r\n", "7", 4},
      {"a lone CR, CR LF and LF are one line end each", "1\r\r\n\n7", "7", 4},
      {"blanks on the same line are passed too", "1,  \t 7", "7", 1},
      {"an empty field after a comma is passed", "1,\r\n7", "7", 2},
  };
  for (const Case& c : cases) {
    runtime::FieldSplitter splitter(c.bytes);
    EXPECT_EQ(splitter.next().text, "1") << c.rule;
    splitter.skipBlankLines();
    const runtime::Field field = splitter.next();
    EXPECT_EQ(field.text, c.field) << c.rule;
    EXPECT_EQ(field.line, c.line) << c.rule;
    EXPECT_TRUE(splitter.atEnd()) << c.rule;
  }
}

TEST(FieldSplitter, PassingTrailingBlankLinesReachesTheEnd) {
  runtime::FieldSplitter splitter("1\r\n \r\n\t");
  splitter.next();
  EXPECT_TRUE(splitter.atEnd());
  splitter.skipBlankLines();
  EXPECT_TRUE(splitter.atEnd());
  EXPECT_EQ(splitter.next().text, "") << "past the end, an empty field";
}

}  // namespace

}  // namespace chidon
