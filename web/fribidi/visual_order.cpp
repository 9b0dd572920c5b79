// Prints each line of a UTF-8 file in visual order as the game's text converter asks fribidi for it (a
// right-to-left paragraph), then a tab and the embedding levels. Built against the web build's fribidi
// and against the native libfribidi, the two must print the same.
#include <fribidi.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Far beyond any line of a question set, and far below what fribidi's int indices hold.
constexpr std::size_t kLongestLine = 1 << 16;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The next line without its LF (and CR), or false at the end of the file.
bool readLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = 0;
  while ((c = std::fgetc(file)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (c == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: chidon-fribidi-visual FILE\n", stderr);
    return 2;
  }
  const std::unique_ptr<std::FILE, CloseFile> in(std::fopen(argv[1], "rb"));
  if (!in) {
    std::fprintf(stderr, "chidon-fribidi-visual: cannot open %s\n", argv[1]);
    return 1;
  }
  std::string line;
  for (int number = 1; readLine(in.get(), line); ++number) {
    if (line.size() > kLongestLine) {
      std::fprintf(stderr, "chidon-fribidi-visual: %s: line %d is longer than %zu bytes\n", argv[1], number,
                   kLongestLine);
      return 1;
    }
    std::vector<FriBidiChar> logical(line.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, line.data(), static_cast<FriBidiStrIndex>(line.size()), logical.data());
    const auto count = static_cast<std::size_t>(length);
    std::vector<FriBidiChar> visual(count + 1);
    std::vector<FriBidiLevel> levels(count + 1);
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (length > 0 && fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr,
                                      levels.data()) == 0) {
      std::fprintf(stderr, "chidon-fribidi-visual: %s: fribidi failed on line %d\n", argv[1], number);
      return 1;
    }
    std::string utf8(4 * count + 1, '\0');
    utf8.resize(static_cast<std::size_t>(
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), length, utf8.data())));
    std::fputs(utf8.c_str(), stdout);
    std::fputc('\t', stdout);
    for (std::size_t i = 0; i < count; ++i) std::printf(i == 0 ? "%d" : " %d", static_cast<int>(levels[i]));
    std::fputc('\n', stdout);
  }
  return 0;
}
