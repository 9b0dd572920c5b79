#include "game/instructions.h"

#include <cstdint>

#include "files/data_files.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"
#include "runtime/text_file.h"

void showInstructions() {
  Screen::clear();
  std::int16_t fieldColour = 0;
  {
    TextFile file(kInstructionsFile);
    // Every field on a row of its own, in the text colours 1 to 14 in turn.
    do {
      ++fieldColour;
      if (fieldColour == 15) fieldColour = 1;
      const Text field = file.readField();
      Screen::setColour(fieldColour);
      Screen::print(field);
    } while (!file.atEnd());
  }
  Keyboard::waitKey();
}
