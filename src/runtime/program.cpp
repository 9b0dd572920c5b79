#include "runtime/program.h"

#include <string>

#include "runtime/screen.h"

void endProgram() { throw runtime::ProgramEnd{runtime::Ending::Farewell, {}}; }

void errorReport(std::string_view file, std::string_view problem) {
  std::string line(file);
  line += ": ";
  line += problem;
  Screen::print(line);
  throw runtime::ProgramEnd{runtime::Ending::Error, line};
}
