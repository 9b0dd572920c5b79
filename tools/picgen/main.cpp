// picgen: draws a picture from its recipe and writes it as the game's GIF (with its palette file) or
// as a PNG.

#include <iostream>
#include <string>
#include <vector>

#include "picgen/image_files.h"
#include "picgen/recipe.h"
#include "runtime/file_place.h"
#include "runtime/output/quote.h"

namespace chidon {
namespace {

int run(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || args.size() > 3) {
    std::cerr
        << "picgen: usage: picgen RECIPE OUT.gif [OUT.pal]   the picture and, when asked, its palette file\n"
           "picgen: usage: picgen RECIPE OUT.png             the picture as a PNG\n";
    return 2;
  }
  const std::filesystem::path out = args[1];
  if (out.extension() != ".gif" && out.extension() != ".png") {
    std::cerr << "picgen: " << runtime::escaped(out.string()) << ": the picture is written as .gif or .png\n";
    return 2;
  }
  // No file written onto the recipe, nor the palette onto the picture.
  for (std::size_t i = 1; i < args.size(); ++i) {
    for (std::size_t k = 0; k < i; ++k) {
      if (runtime::samePlace(runtime::placeOf(args[i]), runtime::placeOf(args[k]))) {
        std::cerr << "picgen: " << runtime::escaped(args[i]) << ": the same file as "
                  << runtime::escaped(args[k]) << "; each file needs a name of its own\n";
        return 2;
      }
    }
  }
  const runtime::Result<picgen::Canvas> canvas = picgen::drawRecipeFile(args[0]);
  if (!canvas) {
    std::cerr << "picgen: " << canvas.error() << "\n";
    return 1;
  }
  runtime::Result<void> written =
      out.extension() == ".gif" ? picgen::writeGif(*canvas, out) : picgen::writePng(*canvas, out);
  if (written && args.size() == 3) written = picgen::writePalette(*canvas, args[2]);
  if (!written) {
    std::cerr << "picgen: " << written.error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace chidon

int main(int argc, char** argv) {
  return chidon::run(argc, argv);
}
