#pragma once
// The VGA colour table's ports: 0x3C7 read index, 0x3C8 write index, 0x3C9 data. Three data writes give
// red, green and blue (0..63) of one entry; then the index moves on, from 255 to 0.

#include <cstdint>

namespace chidon::Dac {

void setReadIndex(std::uint8_t index);
void setWriteIndex(std::uint8_t index);
void writeData(std::uint8_t value);  // only the low 6 bits are kept, as the hardware does
std::uint8_t readData();

}  // namespace chidon::Dac
