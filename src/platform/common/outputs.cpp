#include "platform/common/outputs.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "runtime/quote.h"

namespace platform {

runtime::Result<void> writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) return runtime::fail(runtime::escaped(path) + ": cannot be written");
  return {};
}

std::string decimal(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[400];
  const auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (status != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace platform
