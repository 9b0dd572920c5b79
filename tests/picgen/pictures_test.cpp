// The pictures picgen makes: what the game's loader takes, and the colours the game writes in over
// them; and the recipe language's errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "chidon-data/gif_inspect.h"
#include "fixtures/data_set.h"
#include "fixtures/tool_files.h"
#include "picgen/image_files.h"
#include "picgen/map_colours.h"
#include "picgen/recipe.h"
#include "sets/map_projection.h"

namespace chidon {

namespace {

namespace fs = std::filesystem;

struct Colour {
  int red, green, blue;
};

Colour colourOf(const data::GifInspection& picture, int index) {
  const auto i = static_cast<std::size_t>(index) * 3;
  return {picture.colourTable[i], picture.colourTable[i + 1], picture.colourTable[i + 2]};
}

// Perceived brightness 0..255.
double brightness(Colour c) {
  return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
}
double distance(Colour a, Colour b) {
  return std::sqrt(std::pow(a.red - b.red, 2) + std::pow(a.green - b.green, 2) +
                   std::pow(a.blue - b.blue, 2));
}

data::GifInspection built(const char* name) {
  runtime::Result<data::GifInspection> inspected = data::inspectGif(fixtures::builtDataDir() / name);
  EXPECT_TRUE(inspected) << inspected.error();
  return inspected ? std::move(*inspected) : data::GifInspection{};
}

TEST(Pictures, AreWholeScreensWithAFullColourTableThatTheLoaderTakes) {
  for (const char* name : {"vemko.gif", "changerb.gif", "map.gif"}) {
    SCOPED_TRACE(name);
    const data::GifInspection picture = built(name);
    ASSERT_TRUE(picture.decoded) << picture.decoded.error();
    EXPECT_TRUE(picture.refusals.empty());
    EXPECT_EQ(picture.colourTable.size(), 768u);
    EXPECT_TRUE(picture.covers(0, 0, 319, 199));
    const std::string bytes = fixtures::readFile(fixtures::builtDataDir() / name);
    EXPECT_EQ(bytes.substr(0, 6), "GIF87a");
    EXPECT_EQ(bytes[12], 0) << "pixel aspect byte";
  }
}

TEST(Pictures, TheTitleKeepsTheNameRowDarkAndPlainUnderBrightPromptColours) {
  const data::GifInspection title = built("vemko.gif");
  const int ground = title.at(56, 8);
  for (int y = 8; y <= 15; ++y) {
    for (int x = 56; x <= 319; ++x) ASSERT_EQ(title.at(x, y), ground) << x << ", " << y;
  }
  EXPECT_LT(brightness(colourOf(title, ground)), 40);
  EXPECT_GT(brightness(colourOf(title, 133)), 150);
  EXPECT_GT(brightness(colourOf(title, 129)), 150);
  EXPECT_GT(distance(colourOf(title, 133), colourOf(title, 129)), 100);
}

TEST(Pictures, TheColoursTheGameWritesInReadWellOnBlack) {
  const data::GifInspection wheel = built("changerb.gif");
  const data::GifInspection map = built("map.gif");
  EXPECT_EQ(brightness(colourOf(wheel, 0)), 0);
  EXPECT_EQ(brightness(colourOf(map, 0)), 0);
  EXPECT_GT(brightness(colourOf(wheel, 151)), 150);  // the scoreboard
  EXPECT_GT(brightness(colourOf(wheel, 255)), 80);   // the stake prompt, on the ground it also paints
  for (const int index : {1, 13, 14, 219, 253, 254}) EXPECT_GT(brightness(colourOf(map, index)), 80) << index;
  // The marker: its ring and centre stand out from each other and from the land under them.
  EXPECT_GT(distance(colourOf(map, 253), colourOf(map, 254)), 100);
  const data::GifInspection& m = map;
  for (int y = 3; y <= 196; y += 8) {
    for (int x = 90; x <= 160; ++x) {
      if (m.at(x, y) < 64 || m.at(x, y) > 127) continue;
      ASSERT_GT(distance(colourOf(m, m.at(x, y)), colourOf(m, 253)), 100) << x << ", " << y;
    }
  }
}

// How far a colour is from grey: 0 for greys, 1 for a pure hue.
double saturation(Colour c) {
  const int high = std::max({c.red, c.green, c.blue});
  const int low = std::min({c.red, c.green, c.blue});
  return high == 0 ? 0 : static_cast<double>(high - low) / high;
}

TEST(Pictures, TheMapShowsTheLandOfTheQuizAmongPalerNeighboursClearOfTheFrame) {
  const data::GifInspection map = built("map.gif");
  const auto isLand = [](int index) { return index >= picgen::kLandFirst && index <= picgen::kLandLast; };
  const auto isBlue = [&](int index) {
    const Colour c = colourOf(map, index);
    return c.blue > c.red + 32 && c.blue > c.green + 16;
  };
  std::set<int> land, neighbours;
  int westmost = 320, eastmost = -1;
  // Inside the frame, which is drawn on the rectangle's edge.
  for (int y = sets::kMapTop + 1; y < sets::kMapBottom; ++y) {
    for (int x = sets::kMapLeft + 1; x < sets::kMapRight; ++x) {
      const int index = map.at(x, y);
      if (isLand(index)) {
        land.insert(index);
        westmost = std::min(westmost, x);
        eastmost = std::max(eastmost, x);
        // A pixel of the neighbours' ground or the sea between the land and the frame on every side.
        EXPECT_TRUE(x > sets::kMapLeft + 1 && x < sets::kMapRight - 1 && y > sets::kMapTop + 1 &&
                    y < sets::kMapBottom - 1)
            << x << ", " << y;
      } else if (!isBlue(index)) {
        neighbours.insert(index);
      }
    }
  }
  // The land spans the map's width, from Rafah to the Golan, within a few pixels of the frame.
  EXPECT_LE(westmost, sets::kMapLeft + 3);
  EXPECT_GE(eastmost, sets::kMapRight - 3);
  ASSERT_FALSE(land.empty());
  ASSERT_FALSE(neighbours.empty()) << "the neighbouring lands are drawn as land";
  // The neighbours are plainer than any shade of the land, so that the land stands out.
  for (const int n : neighbours) {
    for (const int l : land) {
      EXPECT_LT(saturation(colourOf(map, n)) + 0.2, saturation(colourOf(map, l))) << n << " against " << l;
    }
  }
}

TEST(Pictures, TheWheelsRectangleHoldsTheWheelOnTheGroundColour) {
  const data::GifInspection wheel = built("changerb.gif");
  // Outside the rectangle the picture shows what later rounds show there: colour 255.
  for (const auto& [x, y] : {std::pair{0, 0}, {67, 100}, {242, 100}, {160, 199}})
    EXPECT_EQ(wheel.at(x, y), 255);
  // Its middle is the wheel: segments in at least six bright colours.
  std::set<int> colours;
  for (int x = 90; x <= 220; ++x) colours.insert(wheel.at(x, 80));
  int bright = 0;
  for (const int c : colours) bright += brightness(colourOf(wheel, c)) > 90 ? 1 : 0;
  EXPECT_GE(bright, 6);
}

TEST(Picgen, TheSameRecipeGivesTheSameBytes) {
  const fixtures::TempDir out("picgen");
  const fs::path recipe = fixtures::sourceDataDir() / "pictures" / "map.recipe";
  const runtime::Result<picgen::Canvas> drawn = picgen::drawRecipeFile(recipe);
  ASSERT_TRUE(drawn) << drawn.error();
  const runtime::Result<void> written = picgen::writeGif(*drawn, fs::path(out.path()) / "a.gif");
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(fixtures::readFile(fs::path(out.path()) / "a.gif"),
            fixtures::readFile(fixtures::builtDataDir() / "map.gif"));
  EXPECT_EQ(picgen::paletteText(*drawn), fixtures::readFile(fixtures::builtDataDir() / "map.pal"));
}

TEST(Picgen, ThePaletteFileIsTheColourTableDividedByFour) {
  const runtime::Result<picgen::Canvas> canvas =
      picgen::drawRecipe("colour 0 #ff0307\ncolour 255 #40fc80\n", "test.recipe");
  ASSERT_TRUE(canvas) << canvas.error();
  const std::string text = picgen::paletteText(*canvas);
  EXPECT_EQ(text.substr(0, 7), "63,0,1,");
  EXPECT_EQ(text.substr(text.size() - 11), ",16,63,32\r\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), ',') + std::count(text.begin(), text.end(), '\n'), 768);
}

// A recipe names the values the game and chidon-data hold: $map is the map rectangle of the game's
// table, $sea and $land-first..$land-last the map colours check reads the ground by.
TEST(Picgen, NamedValuesAreTheGamesAndTheChecks) {
  const runtime::Result<picgen::Canvas> drawn =
      picgen::drawRecipe("fill $sea\nrect $map $land-first..$land-last\n", "named.recipe");
  ASSERT_TRUE(drawn) << drawn.error();
  const picgen::Canvas& canvas = *drawn;
  const auto inMap = [](int x, int y) {
    return x >= kMapRectangle.left && x <= kMapRectangle.right && y >= kMapRectangle.top &&
           y <= kMapRectangle.bottom;
  };
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const int colour = canvas.at(x, y);
      if (inMap(x, y)) {
        ASSERT_GE(colour, picgen::kLandFirst) << x << "," << y;
        ASSERT_LE(colour, picgen::kLandLast) << x << "," << y;
      } else {
        ASSERT_EQ(colour, picgen::kSea) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(canvas.at(kMapRectangle.left, kMapRectangle.top), picgen::kLandFirst);
  EXPECT_EQ(canvas.at(kMapRectangle.left, kMapRectangle.bottom), picgen::kLandLast);
}

struct RecipeCase {
  const char* rule;
  const char* recipe;
  const char* expected;
};
TEST(BadRecipe, StopsWithItsLine) {
  const RecipeCase cases[] = {
      {"an unknown command", "fill 0\n\nsparkle 3\n", "bad.recipe:3: unknown command \"sparkle\""},
      {"a colour index past 255", "fill 256\n", "bad.recipe:1: colour 256 is not a palette index 0 to 255"},
      {"too few values", "# a box\nrect 1 2 3 4\n", "bad.recipe:2: rect takes 5 values, not 4"},
      {"a line without its colour", "line 1 2 3 4\n", "bad.recipe:1: line takes 5 or 6 values, not 4"},
      {"a colour that is not rgb", "colour 3 red\n", "bad.recipe:1: \"red\" is not a colour #rrggbb"},
      {"a text not closed", "text 160 10 2 1 - - \"abc\n", "bad.recipe:1: a quoted text is not closed"},
      {"a letter the font lacks", "text 160 10 2 1 - - \"\xC3\xA4\"\n",
       "bad.recipe:1: the text has the character U+00E4, which code page 862 lacks"},
      {"a shape never loaded", "area 3 coast\n",
       "bad.recipe:1: no shape called \"coast\" (load it with shapes FILE)"},
      {"a size after drawing", "fill 1\nsize 10 10\n", "bad.recipe:2: size comes before anything is drawn"},
      {"a value nobody named", "fill $lake\n",
       "bad.recipe:1: no value called \"$lake\" (the named values are $land-first, "
       "$land-last, $map, $sea)"},
      {"four values as the end of a range", "fill 1..$map\n",
       "bad.recipe:1: $map is not one value, as the end of a range must be"},
      {"a named value where another count is due", "rect $map $map\n",
       "bad.recipe:1: rect takes 5 values, not 8"},
  };
  for (const RecipeCase& c : cases) {
    const runtime::Result<picgen::Canvas> drawn = picgen::drawRecipe(c.recipe, "bad.recipe");
    ASSERT_FALSE(drawn) << c.rule << ": drawn without an error";
    EXPECT_EQ(drawn.error(), c.expected) << c.rule;
  }
}

}  // namespace

}  // namespace chidon
