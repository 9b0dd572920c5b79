#include "runtime/program.h"

#include <string>

#include "runtime/quote.h"
#include "runtime/screen.h"

void endProgram() {
  throw runtime::ProgramEnd{runtime::Ending::Farewell, {}};
}

void errorReport(std::string_view file, std::string_view problem) {
  // The file's name may come from the command line: escaped, it cannot break the report's one line.
  std::string line = runtime::escaped(file);
  line += ": ";
  line += problem;
  Screen::print(line);
  throw runtime::ProgramEnd{runtime::Ending::Error, line};
}
