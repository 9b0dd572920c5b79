// Palette files sent to the DAC: every value from entry 0, each as its low byte, and a file without
// values or missing reported.

#include <gtest/gtest.h>

#include "files/palette_file.h"
#include "fixtures/machine_test.h"
#include "fixtures/palette_values.h"

namespace chidon {

namespace {

using fixtures::Colour;
using fixtures::paletteText;
using fixtures::paletteValues;
using fixtures::sentFromEntry0;

// A fresh machine whose data directory is a scratch folder.
using PaletteFile = fixtures::MachineTest;

struct ValueCount {
  const char* rule;
  int values;
};

TEST_F(PaletteFile, SendsEveryValueFromEntry0) {
  // A whole palette; fewer values leave the later entries (and here the green and blue of entry 2) as
  // they were; more carry on round the table from entry 0.
  const ValueCount cases[] = {
      {"a whole palette of 768", 768},
      {"7 values stop in the red of entry 2", 7},
      {"1 value", 1},
      {"771 go round to entry 0 again", 771},
  };
  for (const ValueCount& c : cases) {
    const std::vector<int> values = paletteValues(c.values);
    writeText("test.pal", paletteText(values));
    prepareScreen();  // the write index stands at entry 77, on its green

    loadPalette("test.pal");

    EXPECT_TRUE(video().dac.entries == sentFromEntry0(patternDac(), values)) << c.rule;
  }
}

TEST_F(PaletteFile, PaletteValuesGoOutAsTheirLowByte) {
  writeText("odd.pal", "321,-1,64\n");
  prepareScreen();

  loadPalette("odd.pal");

  // 321 is 65 in its low byte and -1 is 255; the DAC keeps 6 bits of each.
  EXPECT_EQ(video().dac.entries[0], (Colour{1, 63, 0}));
}

TEST_F(PaletteFile, APaletteFileWithoutValuesOrMissingIsReported) {
  writeText("empty.pal", "");
  for (const char* name : {"empty.pal", "absent.pal"}) {
    const std::optional<std::string> error = errorOf([name] { loadPalette(name); });
    ASSERT_TRUE(error.has_value()) << name;
    EXPECT_EQ(error->rfind(path(name).string() + ": ", 0), 0u) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
  }
}

}  // namespace

}  // namespace chidon
