#pragma once
#include "runtime/text.h"

namespace chidon {

// Draws a GIF picture on the 320x200 screen with its colours in the DAC. A name without "." gets
// ".gif". A file it cannot take (missing or short, a bad screen descriptor, an unknown block before the
// image, a local colour table, an empty image, codes too wide, data that ends early) ends the program
// with an error report naming the file.
void showPicture(Text name);
// The same for a file named exactly: no ".gif" is added (the picture command draws the file it is given).
void showPictureFile(const Text& fileName);

}  // namespace chidon
