// picgen: draws a picture from its recipe and writes it as the game's GIF (with its palette file) or
// as a PNG.

#include <iostream>
#include <string>
#include <vector>

#include "image_files.h"
#include "recipe.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || args.size() > 3) {
    std::cerr << "usage: picgen RECIPE OUT.gif [OUT.pal]   the picture and, when asked, its palette file\n"
                 "       picgen RECIPE OUT.png             the picture as a PNG\n";
    return 2;
  }
  const std::filesystem::path out = args[1];
  if (out.extension() != ".gif" && out.extension() != ".png") {
    std::cerr << "picgen: " << out.string() << ": the picture is written as .gif or .png\n";
    return 2;
  }
  try {
    const picgen::Canvas canvas = picgen::drawRecipeFile(args[0]);
    std::string error;
    const bool ok = out.extension() == ".gif" ? picgen::writeGif(canvas, out, error)
                                              : picgen::writePng(canvas, out, error);
    if (!ok || (args.size() == 3 && !picgen::writePalette(canvas, args[2], error))) {
      std::cerr << "picgen: " << error << "\n";
      return 1;
    }
  } catch (const picgen::RecipeError& e) {
    std::cerr << "picgen: " << e.message << "\n";
    return 1;
  }
  return 0;
}
