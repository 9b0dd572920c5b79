#pragma once
// The tests' data set for the fuzz targets that play whole games, with pictures of 8 x 8 pixels:
// decoding full screens would take most of the time that the inputs should have.

#include <string>

#include "files/data_files.h"
#include "fixtures/data_set.h"
#include "fuzz_support.h"

namespace chidon::fuzz {

inline const std::string& smallDataDirectory() {
  static const std::string directory = [] {
    std::string data = (scratch().path() / "data").string();
    fixtures::writeDataSet(data);
    for (const PictureFiles& picture : kPictures) {
      fixtures::Picture small = fixtures::dataSetPicture(picture.stem);
      small.width = 8;
      small.height = 8;
      small.pixels.resize(64);
      fixtures::writeGif(data + "/" + pictureFileName(picture.stem), small);
    }
    return data;
  }();
  return directory;
}

}  // namespace chidon::fuzz
