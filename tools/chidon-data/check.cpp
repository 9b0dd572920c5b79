#include "check.h"

#include <array>
#include <cstdio>
#include <optional>
#include <sstream>

#include "files/data_files.h"
#include "game_files.h"
#include "gif_inspect.h"
#include "hebrew_text.h"
#include "picgen/map_colours.h"
#include "picgen/map_projection.h"
#include "topics.h"

namespace datatools {

namespace {

std::string hexByte(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// The first byte the game's font cannot show, if any.
std::optional<std::uint8_t> unprintable(std::string_view text) {
  for (const char c : text) {
    if (!hebrew::isPrintableCp862(static_cast<std::uint8_t>(c))) return static_cast<std::uint8_t>(c);
  }
  return std::nullopt;
}

class Checker {
 public:
  Checker(const std::filesystem::path& dir, const CheckOptions& options) : dir_(dir), options_(options) {}

  CheckResult run() {
    for (const TopicFile& topic : kTopicFiles) checkQuestionFile(topic);
    checkInstructions();
    checkPictures();
    return std::move(result_);
  }

 private:
  void problem(std::string_view file, const std::string& message) {
    result_.problems.push_back(std::string(file) + ": " + message);
  }
  // Problems that belong to sources still being written.
  void shortfall(std::string_view file, const std::string& message) {
    if (options_.partial) {
      result_.notes.push_back(std::string(file) + ": " + message);
    } else {
      problem(file, message);
    }
  }

  static std::string fieldName(const TopicFile& topic, int field) {
    if (field == 1) return "question";
    if (topic.map && field == 2) return "x";
    if (topic.map && field == 3) return "y";
    return "answer " + std::to_string(field - (topic.map ? 3 : 1));
  }

  void checkQuestionFile(const TopicFile& topic) {
    const std::string file = questionFileName(topic.stem);
    const runtime::Result<std::vector<runtime::Field>> read = readGameFile(dir_ / file);
    if (!read) {
      shortfall(file, "missing");
      return;
    }
    const std::vector<runtime::Field>& fields = *read;
    const int perQuestion = topic.fieldsPerQuestion();

    // One question a line is how the files are written; another count on a line shifts what follows.
    const std::vector<int> perLine = fieldsPerLine(fields);
    for (std::size_t line = 0; line < perLine.size(); ++line) {
      if (perLine[line] != perQuestion && !(line + 1 == perLine.size() && perLine[line] == 0)) {
        problem(file, "line " + std::to_string(line + 1) + ": " + std::to_string(perLine[line]) +
                          " fields; a question has " + std::to_string(perQuestion) +
                          " (a comma outside quotes, or a field too few or too many?)");
      }
    }

    const int whole = static_cast<int>(fields.size()) / perQuestion;
    const int rest = static_cast<int>(fields.size()) % perQuestion;
    if (rest != 0) {
      problem(file, "question " + std::to_string(whole + 1) + " is cut short: " + std::to_string(rest) +
                        " of " + std::to_string(perQuestion) + " fields");
    }
    if (whole < topic.questionCount) {
      shortfall(file, "holds " + std::to_string(whole) + " whole questions; the game draws from " +
                          std::to_string(topic.questionCount));
    }

    for (int q = 0; q < whole; ++q) {
      const auto first = static_cast<std::size_t>(q * perQuestion);
      checkQuestion(
          topic, file, q + 1,
          std::vector<runtime::Field>(fields.begin() + static_cast<std::ptrdiff_t>(first),
                                      fields.begin() + static_cast<std::ptrdiff_t>(first) + perQuestion));
    }
  }

  void checkQuestion(const TopicFile& topic, const std::string& file, int number,
                     const std::vector<runtime::Field>& fields) {
    const auto where = [&](int field) {
      return "question " + std::to_string(number) + ", field " + std::to_string(field) + " (" +
             fieldName(topic, field) + "): ";
    };
    int marked = 0;
    for (int f = 1; f <= static_cast<int>(fields.size()); ++f) {
      const runtime::Field& field = fields[static_cast<std::size_t>(f - 1)];
      if (field.unclosedQuote) problem(file, where(f) + "the quote is not closed on its line");
      if (field.droppedText) problem(file, where(f) + "text after the closing quote is lost");
      if (const std::optional<std::uint8_t> byte = unprintable(field.text)) {
        problem(file, where(f) + "byte " + hexByte(*byte) + " is not a printable code page 862 character");
      }
      if (topic.map && (f == 2 || f == 3)) continue;
      const bool answer = f > (topic.map ? 3 : 1);
      // An answer shows from its second character on: the first is its mark.
      const std::size_t shown = answer ? (field.text.empty() ? 0 : field.text.size() - 1) : field.text.size();
      const int limit = answer ? topic.answerColumns : topic.questionColumns;
      if (shown == 0) problem(file, where(f) + (answer ? "the answer is empty" : "the question is empty"));
      if (static_cast<int>(shown) > limit) {
        problem(file, where(f) + std::to_string(shown) + " characters; only " + std::to_string(limit) +
                          (answer ? " show" : " fit on its line"));
      }
      if (answer && !field.text.empty() && field.text[0] == '*') ++marked;
    }
    if (marked != 1) {
      problem(file,
              "question " + std::to_string(number) + ": " +
                  (marked == 0 ? std::string("no answer is marked \"*\"")
                               : std::to_string(marked) + " answers are marked \"*\"; exactly one is right"));
    }
    if (topic.map) checkPlace(file, number, fields, where);
  }

  template <typename Where>
  void checkPlace(const std::string& file, int number, const std::vector<runtime::Field>& fields,
                  Where where) {
    const std::optional<int> x = integerOfField(fields[1].text);
    const std::optional<int> y = integerOfField(fields[2].text);
    if (!x) problem(file, where(2) + "\"" + fields[1].text + "\" is not a whole number");
    if (!y) problem(file, where(3) + "\"" + fields[2].text + "\" is not a whole number");
    if (!x || !y) return;
    const std::string at = "(" + std::to_string(*x) + ", " + std::to_string(*y) + ")";
    if (!mapprojection::insideMap({*x, *y})) {
      problem(file, "question " + std::to_string(number) + ", fields 2-3 (x, y): " + at +
                        " lies off the map rectangle (" + std::to_string(mapprojection::kLeft) + "," +
                        std::to_string(mapprojection::kTop) + ")-(" + std::to_string(mapprojection::kRight) +
                        "," + std::to_string(mapprojection::kBottom) + ")");
      return;
    }
    const runtime::Result<GifInspection>& inspected = mapPicture();
    if (!inspected || !inspected->decoded) return;  // the picture's own problem is reported with the pictures
    const GifInspection& map = *inspected;
    const std::string placeWhere = "question " + std::to_string(number) + ", fields 2-3 (x, y): " + at + " ";
    if (!map.drawnAt(*x, *y) || map.at(*x, *y) == mapcolours::kSea) {
      problem(file, placeWhere + "lies off land: in the sea or outside the land (map colour " +
                        std::to_string(mapcolours::kSea) + ")");
      return;
    }
    const auto index = static_cast<std::size_t>(map.at(*x, *y));
    if (isWater(map, index)) {
      if (!isWaterQuestion(hebrew::fromGameText(fields[0].text))) {
        problem(file, placeWhere + "lies on water (map colour " + std::to_string(index) +
                          "), but the question does not ask about a sea, lake or river");
      }
      return;
    }
    if (map.at(*x, *y) < mapcolours::kLandFirst || map.at(*x, *y) > mapcolours::kLandLast) {
      problem(file, placeWhere +
                        "lies off the land of the quiz: on a neighbouring land or a border (map colour " +
                        std::to_string(index) + ")");
    }
  }

  // A water colour is clearly blue: its blue is well above both its red and its green.
  static bool isWater(const GifInspection& map, std::size_t index) {
    if (3 * index + 2 >= map.colourTable.size()) return false;
    const int red = map.colourTable[3 * index];
    const int green = map.colourTable[3 * index + 1];
    const int blue = map.colourTable[3 * index + 2];
    return blue > red + 32 && blue > green + 16;
  }

  const runtime::Result<GifInspection>& mapPicture() {
    if (!map_) map_ = inspectGif(dir_ / pictureFileName(kMapPicture.stem));
    return *map_;
  }

  void checkInstructions() {
    const std::string file(kInstructionsFile);
    const runtime::Result<std::vector<runtime::Field>> read = readGameFile(dir_ / file);
    if (!read) {
      problem(file, "missing");
      return;
    }
    const std::vector<runtime::Field>& fields = *read;
    if (fields.empty()) problem(file, "holds no text; the viewer reads at least one line");
    if (static_cast<int>(fields.size()) > kInstructionLines) {
      problem(file, std::to_string(fields.size()) + " lines; the viewer shows " +
                        std::to_string(kInstructionLines) + " and the rest scrolls away");
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const runtime::Field& field = fields[i];
      const std::string where = "line " + std::to_string(i + 1) + ": ";
      if (static_cast<int>(field.text.size()) > kInstructionColumns) {
        problem(file, where + std::to_string(field.text.size()) + " columns; the screen has " +
                          std::to_string(kInstructionColumns) + " and the rest wraps");
      }
      if (const std::optional<std::uint8_t> byte = unprintable(field.text)) {
        problem(file, where + "byte " + hexByte(*byte) + " is not a printable code page 862 character");
      }
      if (field.unclosedQuote) problem(file, where + "the quote is not closed on its line");
      if (field.droppedText) problem(file, where + "text after the closing quote is lost");
    }
  }

  struct PictureNeeds {
    const PictureFiles& files;  // a picture with no palette file is shown once and keeps no rectangle
    std::string_view what;
  };

  void checkPictures() {
    static constexpr std::array<PictureNeeds, 3> kNeeds = {{
        {kLogoPicture, ""},
        {kWheelPicture, "the wheel"},
        {kMapPicture, "the map"},
    }};
    for (const PictureNeeds& needs : kNeeds) {
      const std::string file = pictureFileName(needs.files.stem);
      const bool isMap = needs.files.stem == kMapPicture.stem;
      const runtime::Result<GifInspection> read = isMap ? mapPicture() : inspectGif(dir_ / file);
      if (!read) {
        problem(file, "missing");
        continue;
      }
      const GifInspection& inspected = *read;
      for (const std::string& refusal : inspected.refusals) problem(file, refusal);
      if (!inspected.decoded) {
        problem(file, "the image cannot be decoded: " + inspected.decoded.error());
        continue;
      }
      const ScreenRectangle& kept = needs.files.kept;
      const bool cached = !needs.files.paletteFile.empty();
      if (cached && !inspected.covers(kept.left, kept.top, kept.right, kept.bottom)) {
        problem(file, "the image (" + std::to_string(inspected.left) + "," + std::to_string(inspected.top) +
                          ") " + std::to_string(inspected.width) + "x" + std::to_string(inspected.height) +
                          " does not fill the rectangle (" + std::to_string(kept.left) + "," +
                          std::to_string(kept.top) + ")-(" + std::to_string(kept.right) + "," +
                          std::to_string(kept.bottom) + ") that the game keeps of " +
                          std::string(needs.what));
      }
      if (inspected.colourTable.empty())
        problem(file, "has no global colour table: the picture would show in other colours");
      if (cached) checkPalette(std::string(needs.files.paletteFile), file, inspected.colourTable);
    }
  }

  void checkPalette(const std::string& file, const std::string& picture,
                    const std::vector<std::uint8_t>& table) {
    const runtime::Result<std::vector<runtime::Field>> read = readGameFile(dir_ / file);
    if (!read) {
      problem(file, "missing");
      return;
    }
    static constexpr std::array<std::string_view, 3> kComponent = {"red", "green", "blue"};
    const std::vector<runtime::Field>& fields = *read;
    if (fields.empty()) problem(file, "holds no value; the game reads at least one");
    std::vector<int> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::optional<int> value = integerOfField(fields[i].text);
      const std::string where = "value " + std::to_string(i + 1) + " (entry " + std::to_string(i / 3) + " " +
                                std::string(kComponent[i % 3]) + ", line " + std::to_string(fields[i].line) +
                                "): ";
      if (!value || *value < 0 || *value > 63) {
        problem(file, where + "\"" + fields[i].text + "\" is not an intensity 0 to 63");
        return;
      }
      values.push_back(*value);
    }
    if (values.size() != 768) {
      problem(file, std::to_string(values.size()) +
                        " values; a whole palette is 768 (256 entries of red, green, blue)");
    }
    for (std::size_t i = 0; i < table.size() && i < values.size(); ++i) {
      if (values[i] != table[i] / 4) {
        problem(file, "value " + std::to_string(i + 1) + " (entry " + std::to_string(i / 3) + " " +
                          std::string(kComponent[i % 3]) + ") is " + std::to_string(values[i]) + ", but " +
                          picture + "'s colour table gives " + std::to_string(table[i] / 4) +
                          ": the picture would change colour after its first showing");
        return;
      }
    }
  }

  std::filesystem::path dir_;
  CheckOptions options_;
  CheckResult result_;
  std::optional<runtime::Result<GifInspection>> map_;
};

}  // namespace

bool isWaterQuestion(std::string_view questionUtf8) {
  static constexpr std::array<std::string_view, 6> kWaterWords = {"ים", "אגם", "כנרת", "נהר", "ירדן", "מפרץ"};
  std::string text(questionUtf8);
  for (char& c : text) {
    if (c == '?' || c == ',' || c == '.' || c == '!' || c == ':' || c == '"' || c == '\'') c = ' ';
  }
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (word.rfind("ה", 0) == 0 && word.size() > 2) {
      const std::string rest = word.substr(2);
      for (const std::string_view water : kWaterWords) {
        if (rest == water) return true;
      }
    }
    for (const std::string_view water : kWaterWords) {
      if (word == water) return true;
    }
  }
  return false;
}

CheckResult checkDataDirectory(const std::filesystem::path& dir, const CheckOptions& options) {
  if (!std::filesystem::is_directory(dir)) return {{dir.string() + ": not a directory"}, {}};
  return Checker(dir, options).run();
}

}  // namespace datatools
