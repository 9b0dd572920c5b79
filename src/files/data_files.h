#pragma once
// The names of the game's data files as it opens them in its data directory, and the parts of the
// screen its cached pictures keep. The game, the tools, the application and the tests all take them from
// here; the question files are named by the topic table (files/topics.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace chidon {

inline constexpr std::string_view kQuestionFileExtension = ".trv";
inline constexpr std::string_view kPictureExtension = ".gif";  // the picture loader adds it to a bare stem
inline constexpr std::string_view kInstructionsFile = "start.txt";

// A rectangle of the graphics screen in pixels, both corners included.
struct ScreenRectangle {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

struct PictureFiles {
  std::string_view stem;         // the picture: stem.gif
  std::string_view paletteFile;  // its colours for every showing after the first; empty: shown once
  ScreenRectangle kept;          // what the picture cache saves of the screen after the first showing
  std::string_view shows;        // what it shows, for messages: "the wheel"
};

inline constexpr PictureFiles kLogoPicture{"vemko", "", {}, "the title"};
inline constexpr PictureFiles kWheelPicture{"changerb", "chng.pal", {68, 34, 241, 175}, "the wheel"};
inline constexpr PictureFiles kMapPicture{"map", "map.pal", {90, 3, 160, 196}, "the map"};
inline constexpr std::array<PictureFiles, 3> kPictures{kLogoPicture, kWheelPicture, kMapPicture};

// The map quiz's part of the screen: the map is drawn into it and every place of a map question lies in it.
inline constexpr ScreenRectangle kMapRectangle = kMapPicture.kept;

inline std::string questionFileName(std::string_view stem) {
  return std::string(stem) + std::string(kQuestionFileExtension);
}

inline std::string pictureFileName(std::string_view stem) {
  return std::string(stem) + std::string(kPictureExtension);
}

}  // namespace chidon
