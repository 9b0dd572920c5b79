// Palette files: DAC intensities as comma-separated integers, red, green and blue of entry 0 first,
// sent to the colour table just as they stand.

#include "files/palette_file.h"

#include "runtime/dac.h"
#include "runtime/text_file.h"

namespace chidon {

void loadPalette(std::string_view fileName) {
  // The files list their colours from entry 0, wherever the last palette operation left the index.
  Dac::setWriteIndex(0);
  TextFile file(fileName);
  // The first value is read before the end is tested: a file without a value is a read past its end.
  do {
    Dac::writeData(static_cast<std::uint8_t>(file.readInteger() & 0xFF));
  } while (!file.atEnd());
}

}  // namespace chidon
