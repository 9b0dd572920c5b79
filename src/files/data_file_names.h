#pragma once
// Every data file the game reads, by name: the question file of each topic of the topic table, the
// instructions, the pictures and the palette files of the cached ones.

#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/topics.h"

namespace chidon {

inline std::vector<std::string> dataFileNames() {
  std::vector<std::string> names;
  for (const Topic& topic : kTopics) names.push_back(questionFileName(topic.fileStem));
  names.emplace_back(kInstructionsFile);
  for (const PictureFiles& picture : kPictures) names.push_back(pictureFileName(picture.stem));
  for (const PictureFiles& picture : kPictures) {
    if (!picture.paletteFile.empty()) names.emplace_back(picture.paletteFile);
  }
  return names;
}

}  // namespace chidon
