// libFuzzer target for the game's GIF loader: any bytes must end in a normal return or an error
// report, never a crash or a write outside the tables and graphics memory (run it with the sanitizers).

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "pictures/gif_loader.h"
#include "runtime/machine.h"
#include "runtime/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path directory = [] {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("chidon-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  std::ofstream(directory / "fuzz.gif", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  runtime::resetMachine();
  runtime::machine().dataDirectory = directory.string();
  try {
    showPicture("fuzz");
  } catch (const runtime::ProgramEnd& end) {
    if (end.ending != runtime::Ending::Error || end.message.find('\n') != std::string::npos) __builtin_trap();
  }
  return 0;
}
