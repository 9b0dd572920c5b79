// Every data file broken in every way that makes sense for it, each row played by the program as a
// process of its own through a game that reads all ten files: it plays to its farewell (the game checks
// almost nothing, so most broken texts play, and the row says how), or it ends with the one-line
// report naming the file and exit code 1. Each row is checked with chidon-data check too, which names
// every file the game refuses. None may hang or crash: a watchdog fails the row that does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/topics.h"
#include "fixtures/child_process.h"
#include "fixtures/data_set.h"
#include "fixtures/png_file.h"
#include "fixtures/tool_files.h"
#include "runtime/render.h"
#include "runtime/video_state.h"

namespace chidon {

namespace {

// The instructions (F), both names, one round of each topic, a second map round (the map from its
// palette file), then Esc at the stake and a key on the farewell screen: every data file is read. The
// screen is saved at the second stake (the wheel in the colours of its palette file) and during the
// second map question (the map in the colours of its own).
std::string everyFileScript(const std::string& shots) {
  // The two shot names are a contract with the test body, which opens wheel.png or map.png in the
  // same directory to check the colours a palette file left.
  return "f x abc<enter> xyz<enter> 1<enter> 1 1 +20 <shot:" + shots +
         "/wheel.png> 1<enter> 2 1 1<enter> 3 1 " + "1<enter> 4 1 1<enter> 4 +1 <shot:" + shots +
         "/map.png> 1 <esc> x";
}

// Question files are split in two because a map question has seven fields, two of them numbers,
// and the others have five, so the same damage shows differently or is reported at another field.
enum class Kind { Questions, MapQuestions, Instructions, Palette, Picture };

Kind kindOf(const std::string& file) {
  if (file == kInstructionsFile) return Kind::Instructions;
  for (const PictureFiles& picture : kPictures) {
    if (file == pictureFileName(picture.stem)) return Kind::Picture;
    if (file == picture.paletteFile) return Kind::Palette;
  }
  for (const Topic& topic : kTopics) {
    if (file == questionFileName(topic.fileStem) && topic.round == RoundKind::Map) return Kind::MapQuestions;
  }
  // Whatever matched nothing above lands here: the question files of the topics whose round is not
  // the map.
  return Kind::Questions;
}

// Colours as the screenshot's palette holds them (the colour table's 6-bit values scaled to 8 bits).
using Colours = std::vector<std::array<std::uint8_t, 3>>;

// The colours a played palette file leaves, for the rows that say which: shown on the screen, the good
// file's values (red, green, blue of entry 0 first), and the power-on palette's colours.
using ColourRule =
    std::function<bool(const Colours& shown, const std::vector<int>& good, const Colours& standard)>;

// One row's verdict. When plays is false, said is compared letter for letter with the program's
// report; when it is true, said only explains a failure.
struct Expected {
  bool plays = true;
  std::string said;    // plays: how, in words; otherwise the problem the report gives after "FILE: "
  // Left empty, the test looks at the exit code and the error output alone and opens no
  // screenshot.
  ColourRule colours;  // a palette file that plays: the colours it leaves, when the row says
};
Expected plays(const char* how, ColourRule colours = {}) {
  return {true, how, std::move(colours)};
}
Expected report(std::string problem) {
  return {false, std::move(problem), {}};
}

std::array<std::uint8_t, 3> scaled(int red, int green, int blue) {
  // The mask keeps the low six bits, so rules may hand in values as the file has them: 65535
  // becomes 63, and -1 also becomes 63.
  const auto scale = [](int v) { return runtime::dacTo8Bit(static_cast<std::uint8_t>(v & 0x3F)); };
  return {scale(red), scale(green), scale(blue)};
}

// Every entry holds the values given for its flat index 3 * entry + component, as the table keeps them.
bool everyEntry(const Colours& shown, const std::function<int(std::size_t flat)>& value) {
  for (std::size_t entry = 0; entry < shown.size(); ++entry) {
    if (shown[entry] != scaled(value(3 * entry), value(3 * entry + 1), value(3 * entry + 2))) return false;
  }
  // The loop alone would accept an empty palette, so the size is part of the answer.
  return shown.size() == 256;
}

// Entries first to end hold the good file's colours.
bool sameAs(const Colours& shown, const std::vector<int>& good, std::size_t first, std::size_t end) {
  for (std::size_t entry = first; entry < end; ++entry) {
    const std::size_t k = 3 * entry;
    if (shown[entry] != scaled(good[k], good[k + 1], good[k + 2])) return false;
  }
  return true;
}

// Entries from first on hold the power-on colours.
bool standardFrom(const Colours& shown, const Colours& standard, std::size_t first) {
  // The sizes are compared first because std::equal is given no end for standard and would read
  // past it if shown were longer. The caller keeps first within the palette.
  return shown.size() == standard.size() &&
         std::equal(shown.begin() + static_cast<std::ptrdiff_t>(first), shown.end(),
                    standard.begin() + static_cast<std::ptrdiff_t>(first));
}

ColourRule allBlack() {
  return [](const Colours& shown, const std::vector<int>&, const Colours&) {
    return everyEntry(shown, [](std::size_t) { return 0; });
  };
}

ColourRule asTheGoodFile() {
  // The inner lambda borrows good only while everyEntry runs, so the returned rule holds no
  // reference to any file's values.
  return [](const Colours& shown, const std::vector<int>& good, const Colours&) {
    return everyEntry(shown, [&good](std::size_t k) { return good[k]; });
  };
}

using Bytes = std::string;

// A broken file: made at path from the good file's bytes.
struct Breakage {
  const char* rule;
  std::function<void(const std::string& path, const Bytes& good)> make;
  std::map<Kind, Expected> expected;  // the kinds of file it applies to
  // What chidon-data check says of the file when the game's own reader refuses it, as the game does.
  const char* checkSays = nullptr;
};

void write(const std::string& path, const Bytes& bytes) {
  // Removing first means a new file is made, so a link standing at path would be replaced and not
  // written through.
  std::filesystem::remove(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error(path + ": not written");
}

// Wraps a change of bytes as a Breakage's make. Rows that alter the file itself, such as its type,
// size or permissions, give their own function instead.
std::function<void(const std::string&, const Bytes&)> bytesOf(
    const std::function<Bytes(const Bytes&)>& change) {
  return [change](const std::string& path, const Bytes& good) { write(path, change(good)); };
}

// Every CR LF of the file as the given line end.
Bytes lineEnds(const Bytes& good, const Bytes& end) {
  Bytes out;
  for (std::size_t i = 0; i < good.size(); ++i) {
    // At the last byte compare sees one character only, which cannot equal the pair, so the end
    // needs no special case. A CR or LF standing alone is copied as it is.
    if (good.compare(i, 2, "\r\n") == 0) {
      out += end;
      // Steps over the LF as well; without it the LF would be copied after the new line end.
      ++i;
    } else {
      out += good[i];
    }
  }
  return out;
}

// Code page 862 letters (0x80..0x9A) as the UTF-8 of the same Hebrew letters.
Bytes utf8Of(const Bytes& good) {
  Bytes out;
  for (const char c : good) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte <= 0x9A) {
      // Worked out here and not with the runtime's own conversion, so the test does not lean on
      // the code it runs. Byte 0x99 gives 0x5E9, written as 0xD7 0xA9; digits, commas and line
      // ends pass through unchanged.
      const unsigned codePoint = 0x5D0U + (byte - 0x80U);
      out += static_cast<char>(0xC0 | (codePoint >> 6));
      out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
      out += c;
    }
  }
  return out;
}

// UTF-16, low byte first, with its byte order mark.
Bytes utf16Of(const Bytes& good) {
  Bytes out = "\xFF\xFE";
  for (const char c : utf8Of(good)) {
    out += c;
    out += '\0';
  }
  return out;
}

// The first field of a text file: the bytes before the first comma or line end.
std::size_t firstFieldEnd(const Bytes& good) {
  return good.find_first_of(",\r\n");
}

// The n-th comma-separated value of a palette file (0-based) and where it starts.
std::size_t valueStart(const Bytes& good, int n) {
  std::size_t at = 0;
  // Each turn lands just after the next comma. The file must have at least n commas: a failed find
  // gives npos, and adding 1 wraps it to 0, back at the start.
  for (int i = 0; i < n; ++i) at = good.find(',', at) + 1;
  return at;
}

// Offsets in the data set's GIFs (giflib writes a 256-colour table and no extension).
constexpr std::size_t kHeaderBytes = 13;
// 13 + 768 = 781. A file cut to this length ends just before the image descriptor begins.
constexpr std::size_t kTableEnd = kHeaderBytes + 3 * 256;  // the image descriptor's 0x2C
// Four words of two bytes from 782 on: left at +0, top at +2, width at +4 and height at +6.
constexpr std::size_t kDescriptorWords = kTableEnd + 1;    // left, top, width, height

// Stores the word low byte first, as GIF does. The bytes are taken by value and returned, so calls
// can be nested to change several words; at + 1 must lie inside them.
Bytes withWord(Bytes good, std::size_t at, std::uint16_t value) {
  good[at] = static_cast<char>(value & 0xFF);
  good[at + 1] = static_cast<char>(value >> 8);
  return good;
}

// The same text fields, every question's text or every value replaced.
Bytes mapFields(const Bytes& good, const std::function<Bytes(int index, const Bytes& field)>& change) {
  Bytes out;
  Bytes field;
  int index = 0;
  for (const char c : good) {
    if (c == ',' || c == '\r' || c == '\n') {
      // An empty field counts only when a comma ends it. In "a,b" CR LF, a is 0 at the comma and b
      // is 1 at the CR; the LF then finds an empty field and adds nothing. Without this the pair
      // would count twice and index % 7 would drift from the record's fields.
      if (!field.empty() || c == ',') out += change(index++, field);
      field.clear();
      out += c;
    } else {
      field += c;
    }
  }
  // The last field may have no line end after it, so it is changed here.
  return out + (field.empty() ? Bytes() : change(index, field));
}

// Pseudo-random bytes, the same every run.
Bytes garbage(std::size_t size) {
  Bytes out(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : out) {
    // The unsigned product wraps at 32 bits by definition, which keeps the sequence the same on
    // every platform. The byte is taken from the top because the low bits of such a generator
    // repeat after short periods.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return out;
}

const std::string kEndsInQuestion1 = "ends too soon inside question 1 (field ";
const std::string kNotRegular = "is not a regular file (a device, a pipe or a socket)";
const Kind Q = Kind::Questions, M = Kind::MapQuestions, I = Kind::Instructions, P = Kind::Palette,
           G = Kind::Picture;

// For damage that is noticed before the contents matter, so that all five kinds give the same
// report.
std::map<Kind, Expected> everyKind(const Expected& expected) {
  return {{Q, expected}, {M, expected}, {I, expected}, {P, expected}, {G, expected}};
}

const std::vector<Breakage>& breakages() {
  static const std::vector<Breakage> kBreakages{
      {"missing", [](const std::string& path, const Bytes&) { std::filesystem::remove(path); },
       everyKind(report("cannot be opened (no such file or directory)")), "missing"},
      {"empty",
       bytesOf([](const Bytes&) { return Bytes(); }),
       {{Q, report(kEndsInQuestion1 + "1 of 5)")},
        {M, report(kEndsInQuestion1 + "1 of 7)")},
        {I, report("ends too soon at field 1")},
        {P, report("ends too soon at field 1")},
        {G, report("ends too soon")}}},
      {"cut at a field boundary",
       bytesOf([](const Bytes& good) {
         if (good.starts_with("GIF")) return good.substr(0, kTableEnd);  // the header and the colours
         return good.substr(0, firstFieldEnd(good) + 1);
       }),
       {{Q, report(kEndsInQuestion1 + "2 of 5)")},
        {M, report(kEndsInQuestion1 + "2 of 7)")},
        {I, plays("the first line alone is shown")},
        {P, plays("the first entry's red alone is set; the others keep the power-on colours",
                  [](const Colours& shown, const std::vector<int>& good, const Colours& standard) {
                    return shown[0] == std::array<std::uint8_t, 3>{scaled(good[0], 0, 0)[0], standard[0][1],
                                                                   standard[0][2]} &&
                           standardFrom(shown, standard, 1);
                  })},
        {G, report("ends too soon")}}},
      {"cut inside a field",
       bytesOf([](const Bytes& good) {
         if (good.starts_with("GIF")) return good.substr(0, kDescriptorWords + 1);  // inside "left"
         if (good.find_first_of("0123456789") == 0) return good.substr(0, valueStart(good, 300) + 1);
         return good.substr(0, firstFieldEnd(good) / 2);
       }),
       {{Q, report(kEndsInQuestion1 + "2 of 5)")},
        {M, report(kEndsInQuestion1 + "2 of 7)")},
        {I, plays("half of the first line is shown")},
        {P, plays("the first 100 entries are set, the 101st's red from a first digit, the rest unchanged",
                  [](const Colours& shown, const std::vector<int>& good, const Colours& standard) {
                    return sameAs(shown, good, 0, 100) && standardFrom(shown, standard, 101);
                  })},
        {G, report("ends too soon")}}},
      {"a directory",
       [](const std::string& path, const Bytes&) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       everyKind(report("is a directory, not a file")), "is a directory, not a file"},
      {"unreadable",
       [](const std::string& path, const Bytes&) {
         std::filesystem::permissions(path, std::filesystem::perms::none);
       },
       everyKind(report("cannot be opened (permission denied)")), "cannot be opened (permission denied)"},
      {"a symlink loop",
       [](const std::string& path, const Bytes&) {
         std::filesystem::remove(path);
         std::filesystem::create_symlink(path + ".loop", path);
         std::filesystem::create_symlink(path, path + ".loop");
       },
       everyKind(report("cannot be opened (a loop of links)")), "cannot be opened (a loop of links)"},
      {"the endless device /dev/zero",
       [](const std::string& path, const Bytes&) {
         std::filesystem::remove(path);
         std::filesystem::create_symlink("/dev/zero", path);
       },
       everyKind(report(kNotRegular)), kNotRegular.c_str()},
      {"a FIFO with no writer",
       [](const std::string& path, const Bytes&) {
         std::filesystem::remove(path);
         if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error(path + ": no FIFO");
       },
       everyKind(report(kNotRegular)), kNotRegular.c_str()},
      {"larger than 16 MiB",
       [](const std::string& path, const Bytes&) {
         std::filesystem::resize_file(path, (std::uintmax_t{16} << 20) + 1);
       },
       everyKind(report("is larger than 16 MiB, too large for a data file")),
       "is larger than 16 MiB, too large for a data file"},
      {"NUL bytes",
       bytesOf([](const Bytes& good) {
         if (good.starts_with("GIF")) return Bytes(6, '\0') + good.substr(6);  // the signature
         return mapFields(
             good, [](int, const Bytes& field) { return field.empty() ? field : Bytes(1, '\0') + field; });
       }),
       {{Q, plays("every text begins with a NUL, shown as a blank cell; the answers lose their mark")},
        {M, plays("the NUL before each number makes it read as 0: the place is marked at the top left")},
        {I, plays("every line begins with a blank cell")},
        {P, plays("every value reads as 0: all black", allBlack())},
        {G, plays("the signature is not compared: drawn as it is")}}},
      {"a leading Ctrl-Z",
       bytesOf([](const Bytes& good) { return "\x1A" + good; }),
       {{Q, report(kEndsInQuestion1 + "1 of 5)")},
        {M, report(kEndsInQuestion1 + "1 of 7)")},
        {I, report("ends too soon at field 1")},
        {P, report("ends too soon at field 1")},
        {G, report("Unknown extension type.")}}},  // every field a byte late: the aspect byte, 0, stands
                                                   // where the image's 0x2C should
      {"LF line ends",
       bytesOf([](const Bytes& good) { return lineEnds(good, "\n"); }),
       {{Q, plays("as with CR LF")},
        {M, plays("as with CR LF")},
        {I, plays("as with CR LF")},
        {P, plays("as with CR LF", asTheGoodFile())}}},
      {"CR line ends",
       bytesOf([](const Bytes& good) { return lineEnds(good, "\r"); }),
       {{Q, plays("as with CR LF")},
        {M, plays("as with CR LF")},
        {I, plays("as with CR LF")},
        {P, plays("as with CR LF", asTheGoodFile())}}},
      {"UTF-8 without a byte order mark",
       bytesOf(utf8Of),
       {{Q, plays("each Hebrew letter shows as two other characters")},
        {M, plays("each Hebrew letter shows as two other characters")},
        {I, plays("each Hebrew letter shows as two other characters")}}},
      {"UTF-8 with a byte order mark",
       bytesOf([](const Bytes& good) { return "\xEF\xBB\xBF" + utf8Of(good); }),
       {{Q, plays("the mark's three bytes begin the first question")},
        {M, plays("the mark's three bytes begin the first question")},
        {I, plays("the mark's three bytes begin the first line")},
        {P, plays("the first value reads as 0, the rest as they are",
                  [](const Colours& shown, const std::vector<int>& good, const Colours&) {
                    return everyEntry(shown, [&good](std::size_t k) { return k == 0 ? 0 : good[k]; });
                  })}}},
      {"UTF-16",
       bytesOf(utf16Of),
       {{Q, plays("a NUL after every byte, and each line end makes more fields: texts out of step")},
        {M, plays("fields out of step: numbers read from texts and the other way round")},
        {I, plays("every field and every NUL between line ends on a line of its own")},
        {P, plays("a NUL or the mark before every value: all read as 0, all black", allBlack())}}},
      {"a 10 MB line",
       bytesOf([](const Bytes& good) {
         if (good.find_first_of("0123456789") == 0) return Bytes(10 << 20, '7') + "," + good;
         return Bytes(10 << 20, 'x') + good.substr(firstFieldEnd(good));
       }),
       {{Q, plays("the first question's text is 10 MB; drawn, only its last rows stay on the screen")},
        {M, plays("the first question's text is 10 MB; drawn, only its last rows stay on the screen")},
        {I, plays("the first line scrolls by; the last rows stay")},
        {P, plays("one value more in front: every value one place later, the last round to entry 0's red",
                  [](const Colours& shown, const std::vector<int>& good, const Colours&) {
                    return everyEntry(shown, [&good](std::size_t k) { return good[(k + 767) % 768]; });
                  })}}},
      {"100,000 questions or values",
       bytesOf([](const Bytes& good) {
         Bytes line = good.substr(0, good.find("\r\n") + 2);
         if (line.size() > 200) line = good.substr(0, valueStart(good, 3)) + "\r\n";  // a palette: 3 values
         Bytes out;
         for (int i = 0; i < 100000; ++i) out += line;
         return out;
       }),
       {{Q, plays("only the first 40 questions are ever drawn")},
        {M, plays("only the first 20 questions are ever drawn")},
        {I, plays("100,000 lines scroll by")},
        {P, plays("300,000 values of one colour go round the colour table: every entry that colour",
                  [](const Colours& shown, const std::vector<int>& good, const Colours&) {
                    return everyEntry(shown, [&good](std::size_t k) { return good[k % 3]; });
                  })}}},
      {"numbers that are not numbers",
       bytesOf([](const Bytes& good) {
         if (good.find_first_of("0123456789") == 0)
           return mapFields(good, [](int, const Bytes&) { return Bytes("abc"); });
         return mapFields(good, [](int index, const Bytes& field) {
           return index % 7 == 1 || index % 7 == 2 ? Bytes("abc") : field;
         });
       }),
       {{M, plays("x and y read as 0: the place is marked at the top left")},
        {P, plays("every value reads as 0: all black", allBlack())}}},
      {"negative numbers",
       bytesOf([](const Bytes& good) {
         if (good.find_first_of("0123456789") == 0)
           return mapFields(good, [](int, const Bytes& field) { return "-" + field; });
         return mapFields(good, [](int index, const Bytes& field) {
           return index % 7 == 1 || index % 7 == 2 ? "-" + field : field;
         });
       }),
       {{M, plays("the place lies off the screen; its marks are cut at the edges")},
        {P, plays("a value of -v sends the low 6 bits of its 16-bit form",
                  [](const Colours& shown, const std::vector<int>& good, const Colours&) {
                    return everyEntry(shown, [&good](std::size_t k) { return -good[k]; });
                  })}}},
      {"huge numbers",
       bytesOf([](const Bytes& good) {
         return mapFields(good, [&good](int index, const Bytes& field) {
           const bool number = good.find_first_of("0123456789") == 0 || index % 7 == 1 || index % 7 == 2;
           return number ? Bytes("99999999999999999999") : field;
         });
       }),
       {{M, plays("x and y are kept to 16 bits")},
        {P, plays("every value is kept to 16 bits (65535), then to 6: all white",
                  [](const Colours& shown, const std::vector<int>&, const Colours&) {
                    return everyEntry(shown, [](std::size_t) { return 65535; });
                  })}}},
      {"a PNG in place of the GIF",
       bytesOf([](const Bytes&) {
         return Bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\x40\0\0\0\xC8\x08\x03\0\0\0", 29);
       }),
       {{G, report("Bad screen descriptor.")}}},
      {"a text file in place of the GIF",
       bytesOf([](const Bytes&) { return Bytes("This is not a picture.\r\n"); }),
       {{G, report("Bad screen descriptor.")}}},
      {"10 MB of garbage after the header",
       bytesOf([](const Bytes& good) { return good.substr(0, kTableEnd) + garbage(10 << 20); }),
       {{G, report("Unknown extension type.")}}},
      {"dimensions of 65535",
       bytesOf([](const Bytes& good) {
         return withWord(withWord(good, kDescriptorWords + 4, 65535), kDescriptorWords + 6, 65535);
       }),
       {{G, plays("the data fills less than one row of 65535: the top row shows its first 320 pixels")}}},
      {"negative positions",
       bytesOf([](const Bytes& good) {
         return withWord(withWord(good, kDescriptorWords, 0xFFF6), kDescriptorWords + 2, 0xFFF6);
       }),
       {{G, plays("drawn 10 pixels up and to the left; what lies off the screen is dropped")}}},
      {"no colour table",
       bytesOf([](const Bytes& good) {
         Bytes out = good.substr(0, kHeaderBytes) + good.substr(kTableEnd);
         out[10] = static_cast<char>(out[10] & 0x7F);
         return out;
       }),
       {{G, plays("drawn in the colours the colour table had")}}},
  };
  return kBreakages;
}

struct Row {
  std::string file;
  // Points into the table that breakages() keeps, and so stays valid for the whole run.
  const Breakage* breakage = nullptr;
  Expected expected;
};

// Pairs each rule with the data files whose kind it names, rule by rule. A new data file gets its
// rows by its kind alone.
std::vector<Row> rows() {
  std::vector<Row> all;
  for (const Breakage& breakage : breakages()) {
    for (const std::string& file : fixtures::dataFileNames()) {
      const auto found = breakage.expected.find(kindOf(file));
      if (found != breakage.expected.end()) all.push_back({file, &breakage, found->second});
    }
  }
  return all;
}

// The values of a good palette file: integers between commas.
std::vector<int> valuesOf(const Bytes& good) {
  std::vector<int> values;
  std::istringstream in(good);
  // The split is at commas only. A line end after the last number does no harm, as stoi stops at
  // it, but a piece with no digits would throw.
  for (std::string value; std::getline(in, value, ',');) values.push_back(std::stoi(value));
  return values;
}

Colours standardColours() {
  Colours colours;
  // The palette's 6-bit values go through the same scaling as the expected ones, so they can be
  // compared with a screenshot directly.
  for (const auto& entry : runtime::defaultPalette()) colours.push_back(scaled(entry[0], entry[1], entry[2]));
  return colours;
}

// One row played as a process of its own on a copy of the good data set; a failed assertion ends the
// row, not the matrix.
void playRow(const Row& row, const std::string& goodSet) {
  const fixtures::TempDir data("matrix");
  std::filesystem::copy(goodSet, data.path(), std::filesystem::copy_options::recursive);
  const std::string path = data.file(row.file);
  const Bytes good = fixtures::readFile(path);
  row.breakage->make(path, good);
  const fixtures::TempDir out("matrix-out");
  std::ofstream(out.file("keys.txt")) << everyFileScript(out.path());

  fixtures::ChildOptions options;
  options.obeyFilePermissions = true;
  const fixtures::ChildRun run =
      fixtures::runChild({fixtures::chidonExecutable(), "--headless", "--data", data.path(), "--keys",
                          out.file("keys.txt"), "--seed", "1", "--shot-dir", out.path()},
                         options);
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut) << "hangs";
  ASSERT_TRUE(run.exited) << "ended by signal " << run.signal << ": " << run.errors;
  if (row.expected.plays) {
    EXPECT_EQ(run.exitCode, 0) << "should play: " << row.expected.said << "\n" << run.errors;
    EXPECT_EQ(run.errors, "") << "should play: " << row.expected.said;
    if (row.expected.colours) {
      const bool wheel = row.file == kWheelPicture.paletteFile;
      const runtime::Result<fixtures::PngFile> shot =
          fixtures::readPng(out.file(wheel ? "wheel.png" : "map.png"));
      ASSERT_TRUE(shot) << shot.error();
      EXPECT_TRUE(row.expected.colours(shot->palette, valuesOf(good), standardColours()))
          << row.expected.said;
    }
  } else {
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(run.errors, "chidon: " + path + ": " + row.expected.said + "\n");
  }

  // chidon-data check reads the same file through the game's reader: what the game refuses, check
  // names, in the game's words where the reader is what refuses it, and nothing makes it hang or crash.
  const fixtures::ChildRun checked =
      fixtures::runChild({fixtures::toolProgram("chidon-data"), "check", data.path()}, options);
  ASSERT_FALSE(checked.timedOut) << "check hangs";
  ASSERT_TRUE(checked.exited) << "check ended by signal " << checked.signal << ": " << checked.errors;
  std::istringstream lines(checked.errors);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("chidon-data: ", 0), 0u) << line;
  if (!row.expected.plays) {
    EXPECT_EQ(checked.exitCode, 1) << checked.errors;
    EXPECT_NE(checked.errors.find("chidon-data: " + row.file + ": "), std::string::npos) << checked.errors;
  }
  if (row.breakage->checkSays != nullptr) {
    EXPECT_NE(checked.errors.find("chidon-data: " + row.file + ": " + row.breakage->checkSays),
              std::string::npos)
        << checked.errors;
  }
}

// Each breakage on each file of a kind that it makes sense for. A test a kind of file, so that the
// rows, two processes each, run side by side under ctest -j (the sanitizer build plays them ten times
// slower).
void playRowsOf(Kind kind) {
  std::vector<Row> ofKind;
  for (const Row& row : rows()) {
    if (kindOf(row.file) == kind) ofKind.push_back(row);
  }
  ASSERT_FALSE(ofKind.empty());
  // Drawn and written once: every row copies it and breaks one file of the copy.
  const fixtures::TempDir good("matrix-good");
  fixtures::writeDataSet(good.path());
  for (const Row& row : ofKind) {
    SCOPED_TRACE(row.file + ", " + row.breakage->rule);
    playRow(row, good.path());
  }
}

TEST(BadInput, EveryQuestionFilePlaysAsTheRowSaysOrIsReportedInOneLine) {
  playRowsOf(Kind::Questions);
}

TEST(BadInput, TheMapQuestionFilePlaysAsTheRowSaysOrIsReportedInOneLine) {
  playRowsOf(Kind::MapQuestions);
}

TEST(BadInput, TheInstructionsPlayAsTheRowSaysOrAreReportedInOneLine) {
  playRowsOf(Kind::Instructions);
}

TEST(BadInput, EveryPaletteFilePlaysAsTheRowSaysOrIsReportedInOneLine) {
  playRowsOf(Kind::Palette);
}

TEST(BadInput, EveryPicturePlaysAsTheRowSaysOrIsReportedInOneLine) {
  playRowsOf(Kind::Picture);
}

}  // namespace

}  // namespace chidon
