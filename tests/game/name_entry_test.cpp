// The Hebrew letters that name entry makes of Latin keys, checked against the Israeli layout as a typist
// sees it: each keyboard row with the Hebrew letters its keys carry.

#include <gtest/gtest.h>

#include "game/name_entry.h"

namespace chidon {

namespace {

// A Hebrew letter in UTF-8 to its code page 862 byte (alef 0x80 ... tav 0x9A); other bytes stay.
std::string cp862(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead == 0xD7 && i + 1 < utf8.size()) {
      out += static_cast<char>(0x80 + static_cast<unsigned char>(utf8[++i]) - 0x90);
    } else {
      out += utf8[i];
    }
  }
  return out;
}

struct LayoutRow {
  std::string_view keys;
  std::string_view letters;  // UTF-8, one letter a key
};

TEST(MapKey, GivesTheLettersOfTheIsraeliLayout) {
  const LayoutRow rows[] = {
      {"ertyuiop", "קראטוןםפ"},
      {"asdfghjkl;", "שדגכעיחלךף"},
      {"zxcvbnm,.", "זסבהנמצתץ"},
      {" -", " -"},
  };
  int mapped = 0;
  for (const LayoutRow& row : rows) {
    const std::string letters = cp862(row.letters);
    ASSERT_EQ(letters.size(), row.keys.size());
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      EXPECT_EQ(mapKey(row.keys.substr(i, 1)), letters.substr(i, 1)) << "key '" << row.keys[i] << "'";
      ++mapped;
    }
  }
  EXPECT_EQ(mapped, 29);
}

TEST(MapKey, KeysOffTheTableGiveNothing) {
  // q, w, ' and / carry no letter; upper case is the caller's business; control keys and Hebrew bytes.
  for (std::string_view key :
       {"q", "w", "'", "/", "1", "0", "T", "A", "\r", "\b", "\x1b", "\t", "\x80", "", "tc"}) {
    EXPECT_EQ(mapKey(key), "") << "key of " << key.size() << " bytes, first "
                               << (key.empty() ? 0 : int(key[0]));
  }
}

}  // namespace

}  // namespace chidon
