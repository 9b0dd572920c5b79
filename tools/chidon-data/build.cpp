#include "build.h"

#include <array>
#include <fstream>
#include <optional>

#include "files/data_files.h"
#include "game/instructions.h"
#include "game_files.h"
#include "hebrew_text.h"
#include "picgen/image_files.h"
#include "picgen/map_projection.h"
#include "picgen/recipe.h"
#include "question_source.h"
#include "topics.h"
#include "whole_file.h"

namespace datatools {

namespace {

// Writes the file; one that cannot be written is a problem of the build.
void writeFile(const std::filesystem::path& path, const std::string& content, BuildResult& result) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) result.problems.push_back(path.string() + ": cannot be written");
}

// A text as a field of the game's file, after its mark for an answer; or why it cannot be one.
runtime::Result<std::string> gameField(const std::string& utf8, std::string_view mark = {}) {
  const runtime::Result<std::string> text = hebrew::toGameText(utf8);
  if (!text) return runtime::fail("the text " + text.error());
  return fieldForGame(std::string(mark) + *text);
}

void buildQuestionFile(const TopicFile& topic, const std::filesystem::path& sourcePath,
                       const std::filesystem::path& outPath, BuildResult& result) {
  const runtime::Result<std::string> content = readWholeFile(sourcePath);
  if (!content) {
    result.problems.push_back(content.error());
    return;
  }
  const QuestionSource source = parseQuestionSource(*content, topic);
  for (const std::string& problem : source.problems)
    result.problems.push_back(sourcePath.string() + ":" + problem);
  if (!source.problems.empty()) return;

  std::string out;
  bool whole = true;  // every question placed and every text made a field
  for (std::size_t n = 0; n < source.questions.size(); ++n) {
    const SourceQuestion& question = source.questions[n];
    const auto problem = [&](int line, const std::string& message) {
      result.problems.push_back(sourcePath.string() + ":" + std::to_string(line) + ": question " +
                                std::to_string(n + 1) + ": " + message);
      whole = false;
    };
    const auto field = [&](int line, const std::string& utf8, std::string_view mark = {}) {
      const runtime::Result<std::string> made = gameField(utf8, mark);
      if (!made) problem(line, made.error());
      return made ? *made : std::string();
    };
    std::vector<std::string> fields = {field(question.line, question.text)};
    if (question.place) {
      const mapprojection::Pixel pixel =
          mapprojection::toPixel(question.place->latitude, question.place->longitude);
      if (!mapprojection::insideMap(pixel)) {
        problem(question.line, "the place lies off the map (pixel " + std::to_string(pixel.x) + ", " +
                                   std::to_string(pixel.y) + ")");
        continue;
      }
      fields.push_back(std::to_string(pixel.x));
      fields.push_back(std::to_string(pixel.y));
    }
    for (std::size_t k = 0; k < 4; ++k) {
      fields.push_back(
          field(question.answerLines[k], question.answers[k], std::string_view(&question.marks[k], 1)));
    }
    out += lineForGame(fields);
  }
  if (whole) writeFile(outPath, out, result);
}

// The picture and, for one the game keeps, its palette file.
void buildPicture(const PictureFiles& picture, const std::filesystem::path& recipe,
                  const std::filesystem::path& out, BuildResult& result) {
  const runtime::Result<picgen::Canvas> canvas = picgen::drawRecipeFile(recipe);
  if (!canvas) {
    result.problems.push_back(canvas.error());
    return;
  }
  runtime::Result<void> written = picgen::writeGif(*canvas, out / pictureFileName(picture.stem));
  if (written && !picture.paletteFile.empty())
    written = picgen::writePalette(*canvas, out / picture.paletteFile);
  if (!written) result.problems.push_back(written.error());
}

// A question source whose stem no topic has is built into nothing: the game would never read it.
void noteStrayQuestionSources(const std::filesystem::path& questions, BuildResult& result) {
  std::error_code error;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(questions, error)) {
    if (entry.path().extension() != ".txt") continue;
    bool topic = false;
    for (const TopicFile& file : kTopicFiles) topic = topic || entry.path().stem() == file.stem;
    if (!topic) {
      result.warnings.push_back(entry.path().string() +
                                ": no topic of the game has this stem, so nothing is built from it; a new "
                                "topic is a line in the topic table (src/files/topics.txt)");
    }
  }
}

// The viewer writes each line of the instructions in its colour (instructionLineColour). These three
// stand below 3:1 against the black screen, so the lines that fall on them stay empty.
struct DarkColour {
  int colour;
  std::string_view name;
};
constexpr std::array<DarkColour, 3> kDarkColours = {{{1, "dark blue"}, {4, "dark red"}, {8, "dark grey"}}};

const DarkColour* darkColourOfLine(std::size_t line) {
  const int colour = instructionLineColour(static_cast<int>(line));
  for (const DarkColour& dark : kDarkColours) {
    if (dark.colour == colour) return &dark;
  }
  return nullptr;
}

void buildInstructions(const std::filesystem::path& sourcePath, const std::filesystem::path& outPath,
                       BuildResult& result) {
  const runtime::Result<std::string> content = readWholeFile(sourcePath);
  if (!content) {
    result.problems.push_back(content.error());
    return;
  }
  std::vector<std::string> lines = sourceLines(*content);
  // Empty lines at the end would not show: the viewer stops at the last field with text.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos) lines.pop_back();
  const std::size_t problemsBefore = result.problems.size();
  const auto problem = [&](std::size_t line, const std::string& message) {
    result.problems.push_back(sourcePath.string() + ":" + std::to_string(line) + ": " + message);
  };
  if (lines.empty()) problem(1, "the instructions are empty");
  if (static_cast<int>(lines.size()) > kInstructionLines) {
    problem(lines.size(), "has " + std::to_string(lines.size()) + " lines; the viewer shows " +
                              std::to_string(kInstructionLines) + " without scrolling");
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    line.erase(line.find_last_not_of(" \t") + 1);
    if (line.empty()) {
      out += lineForGame({""});
      continue;
    }
    if (const DarkColour* dark = darkColourOfLine(i + 1)) {
      problem(i + 1, "the viewer shows this line in " + std::string(dark->name) + " (text colour " +
                         std::to_string(dark->colour) + "), hard to read on black; leave it empty");
      continue;
    }
    const runtime::Result<std::string> stored = hebrew::toGameText(line);
    if (!stored) {
      problem(i + 1, "the line " + stored.error());
      continue;
    }
    if (static_cast<int>(stored->size()) > kInstructionSourceColumns) {
      problem(i + 1, "the line has " + std::to_string(stored->size()) + " characters; at most " +
                         std::to_string(kInstructionSourceColumns));
      continue;
    }
    // Each line stands at the right, as Hebrew reads: the blanks before it survive the game's reader
    // only inside quotes, and a quoted field ends at its first double quote.
    if (stored->find('"') != std::string::npos) {
      problem(i + 1,
              "the line holds a double quote, which a right-aligned line cannot; write the "
              "abbreviation out");
      continue;
    }
    const std::string padding(static_cast<std::size_t>(kInstructionSourceColumns) - stored->size(), ' ');
    out += lineForGame({"\"" + padding + *stored + "\""});
  }
  if (result.problems.size() == problemsBefore) writeFile(outPath, out, result);
}

}  // namespace

std::filesystem::path recipeOf(const std::filesystem::path& source, std::string_view pictureStem) {
  return source / "pictures" / (std::string(pictureStem) + ".recipe");
}

BuildResult buildDataDirectory(const std::filesystem::path& source, const std::filesystem::path& out,
                               const BuildOptions& options) {
  BuildResult result;
  std::error_code error;
  if (!std::filesystem::is_directory(source, error)) {
    result.problems.push_back(source.string() + ": not a directory");
    return result;
  }
  std::filesystem::create_directories(out, error);
  if (!std::filesystem::is_directory(out)) {
    result.problems.push_back(out.string() + ": cannot be made a directory");
    return result;
  }
  const auto missing = [&](const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) return false;
    if (options.partial) {
      result.notes.push_back(path.string() + ": not written yet; skipped");
    } else {
      result.problems.push_back(path.string() + ": missing");
    }
    return true;
  };
  for (const TopicFile& topic : kTopicFiles) {
    const std::filesystem::path sourcePath = source / "questions" / (std::string(topic.stem) + ".txt");
    if (missing(sourcePath)) continue;
    buildQuestionFile(topic, sourcePath, out / questionFileName(topic.stem), result);
  }
  noteStrayQuestionSources(source / "questions", result);
  const std::filesystem::path instructions = source / kInstructionsFile;
  if (!missing(instructions)) buildInstructions(instructions, out / kInstructionsFile, result);
  for (const PictureFiles& picture : kPictures) {
    const std::filesystem::path recipe = recipeOf(source, picture.stem);
    if (!missing(recipe)) buildPicture(picture, recipe, out, result);
  }
  return result;
}

}  // namespace datatools
