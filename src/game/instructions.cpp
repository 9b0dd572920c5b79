/*
 * Copies the instructions file to the screen in a single pass, then waits for a key.
 */
#include "game/instructions.h"

#include "files/data_files.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"
#include "runtime/text_file.h"

namespace chidon {

void showInstructions() {
  Screen::clear();
  {
    TextFile file(kInstructionsFile);
    int line = 0;
    do {
      const Text field = file.readField();
      Screen::setColour(instructionLineColour(++line));
      Screen::print(field);
    } while (!file.atEnd());
  }
  Keyboard::expect(Keyboard::Wait::AnyKey);
  Keyboard::waitKey();
}

}  // namespace chidon
