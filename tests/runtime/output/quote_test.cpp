/*
 * Checks how text from outside is made fit for a one-line message. escaped() keeps printable
 * characters and valid UTF-8 and turns the rest into names such as \n or into hex, byte by byte.
 * quoted() adds the quotes around that, escapes quotes inside, and cuts long text with dots.
 */
#include "runtime/output/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace chidon {

namespace {

TEST(Quote, EscapesWhatWouldBreakALineAndKeepsUtf8) {
  struct Case {
    const char* rule;
    std::string text;
    std::string escaped;
  };
  // Bytes count as a letter only when they form valid UTF-8. Thus 0xD7 0xA9 stays as it is, while
  // a lone 0xD7 becomes \xd7, and in a malformed sequence each byte is written out on its own.
  const Case cases[] = {
      {"printable ASCII stays", "abc <enter> +1.5", "abc <enter> +1.5"},
      {"line ends and tabs get their names", "a\nb\rc\td", "a\\nb\\rc\\td"},
      {"NUL, other controls and DEL are hex", std::string("\0\x01\x1b\x7f", 4), "\\x00\\x01\\x1b\\x7f"},
      {"a backslash is doubled", "a\\b", "a\\\\b"},
      {"a quote stays when not quoting", "a\"b", "a\"b"},
      {"UTF-8 letters stay as they are", "\xd7\xa9\xd7\x9c caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\xd7\xa9\xd7\x9c caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"a lead byte without its trail is hex", "a\xd7", "a\\xd7"},
      {"code page 862 bytes are hex", "\x80\x9a", "\\x80\\x9a"},
      {"0xFF and 0xFE are never UTF-8", "\xff\xfe", "\\xff\\xfe"},
      {"an overlong form is hex", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate is hex", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"beyond U+10FFFF is hex", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"C1 control characters are hex", "\xc2\x85", "\\xc2\\x85"},
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::escaped(c.text), c.escaped) << c.rule;
}

TEST(Quote, QuotesAndCutsByCharacters) {
  struct Case {
    const char* rule;
    std::string text;
    std::size_t maxCharacters;
    std::string quoted;
  };
  // The limit counts characters of the source, not bytes of the result: two NULs under a limit of
  // 2 give eight characters of escapes before the dots.
  const Case cases[] = {
      {"a short text in quotes", "abc", 40, "\"abc\""},
      {"an empty text is two quotes", "", 40, "\"\""},
      {"a quote inside is escaped", "a\"b", 40, "\"a\\\"b\""},
      {"exactly the limit is not cut", "abcd", 4, "\"abcd\""},
      {"one more is cut with dots", "abcde", 4, "\"abcd...\""},
      {"an escape counts as one character", std::string("\0\0\0\0\0", 5), 2, "\"\\x00\\x00...\""},
      {"a UTF-8 letter is never split", "\xd7\xa9\xd7\x9c\xd7\x95", 2, "\"\xd7\xa9\xd7\x9c...\""},
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::quoted(c.text, c.maxCharacters), c.quoted) << c.rule;
  const std::string huge(10 << 20, '\n');
  // One quote, two bytes for each escaped line end up to the default limit, three dots and the
  // closing quote.
  EXPECT_EQ(runtime::quoted(huge).size(), 1 + 2 * runtime::kQuotedCharacters + 3 + 1)
      << "10 MB of line ends make one short line";
}

}  // namespace

}  // namespace chidon
