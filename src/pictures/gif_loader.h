#pragma once
#include "runtime/text.h"

// Draws a GIF picture on the 320x200 screen with its colours in the DAC. A name without "." gets
// ".gif". Three refusals end the program with an error report.
void showPicture(Text name);
