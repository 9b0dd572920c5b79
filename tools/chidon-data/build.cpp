#include "build.h"

#include <functional>

#include "files/data_files.h"
#include "picgen/image_files.h"
#include "picgen/recipe.h"
#include "runtime/file_place.h"
#include "runtime/files.h"
#include "runtime/output_file.h"
#include "runtime/quote.h"
#include "sets/source_conversion.h"
#include "sets/topic_files.h"

namespace chidon::data {

namespace {

// Writes the file whole or not at all (runtime::OutputFile); one that cannot be written is a problem of
// the build.
void writeFile(const std::filesystem::path& path, const std::string& content, BuildResult& result) {
  const runtime::Result<void> written = runtime::writeOutputFile(path.string(), content);
  if (!written) result.problems.push_back(written.error());
}

// Whether a directory holds files of the kinds the sources are: recipes, and text files other than the
// instructions, which a build writes too (question sources, outlines).
bool holdsSources(const std::filesystem::path& directory) {
  std::error_code error;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(directory, error)) {
    const std::filesystem::path extension = entry.path().extension();
    if (extension == ".recipe" || (extension == ".txt" && entry.path().filename() != kInstructionsFile))
      return true;
  }
  return false;
}

// The file made from the source at sourcePath, written to outPath; nothing is written when the source
// has a problem.
void buildFile(const std::filesystem::path& sourcePath, const std::filesystem::path& outPath,
               const std::function<sets::GameFileBytes(std::string_view)>& make, BuildResult& result) {
  const runtime::Result<std::string> content = runtime::readWholeText(sourcePath.string());
  if (!content) {
    result.problems.push_back(content.error());
    return;
  }
  const sets::GameFileBytes made = make(*content);
  for (const sets::SetProblem& problem : made.problems) {
    (problem.isWarning() ? result.warnings : result.problems)
        .push_back(sets::englishPlace(runtime::escaped(sourcePath.string()), problem));
  }
  if (!sets::hasProblem(made.problems)) writeFile(outPath, made.bytes, result);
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
    for (const sets::TopicFile& file : sets::kTopicFiles) topic = topic || entry.path().stem() == file.stem;
    if (!topic) {
      result.warnings.push_back(runtime::escaped(entry.path().string()) +
                                ": no topic of the game has this stem, so nothing is built from it; a new "
                                "topic is a line in the topic table (src/files/topics.txt)");
    }
  }
}

}  // namespace

runtime::Result<void> checkBuildPlaces(const std::filesystem::path& source,
                                       const std::filesystem::path& out) {
  const runtime::FilePlace from = runtime::placeOf(source.string());
  const runtime::FilePlace to = runtime::placeOf(out.string());
  std::error_code error;
  if (runtime::samePlace(from, to) ||
      (runtime::liesWithin(to, from) && std::filesystem::is_directory(out, error) && holdsSources(out))) {
    return runtime::fail(runtime::escaped(out.string()) + ": holds sources of " +
                         runtime::escaped(source.string()) +
                         ", which the build would write over; build into a directory of its own");
  }
  return {};
}

std::filesystem::path recipeOf(const std::filesystem::path& source, std::string_view pictureStem) {
  return source / "pictures" / (std::string(pictureStem) + ".recipe");
}

BuildResult buildDataDirectory(const std::filesystem::path& source, const std::filesystem::path& out,
                               const BuildOptions& options) {
  BuildResult result;
  std::error_code error;
  if (!std::filesystem::is_directory(source, error)) {
    result.problems.push_back(runtime::escaped(source.string()) + ": not a directory");
    return result;
  }
  if (const runtime::Result<void> apart = checkBuildPlaces(source, out); !apart) {
    result.problems.push_back(apart.error());
    return result;
  }
  std::filesystem::create_directories(out, error);
  if (!std::filesystem::is_directory(out)) {
    result.problems.push_back(runtime::escaped(out.string()) + ": cannot be made a directory");
    return result;
  }
  const auto missing = [&](const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) return false;
    if (options.partial) {
      result.notes.push_back(runtime::escaped(path.string()) + ": not written yet; skipped");
    } else {
      result.problems.push_back(runtime::escaped(path.string()) + ": missing");
    }
    return true;
  };
  for (const sets::TopicFile& topic : sets::kTopicFiles) {
    const std::filesystem::path sourcePath = source / "questions" / (std::string(topic.stem) + ".txt");
    if (missing(sourcePath)) continue;
    buildFile(
        sourcePath, out / questionFileName(topic.stem),
        [&topic](std::string_view content) { return sets::questionFileBytes(content, topic); }, result);
  }
  noteStrayQuestionSources(source / "questions", result);
  const std::filesystem::path instructions = source / kInstructionsFile;
  if (!missing(instructions))
    buildFile(instructions, out / kInstructionsFile, sets::instructionsBytes, result);
  for (const PictureFiles& picture : kPictures) {
    const std::filesystem::path recipe = recipeOf(source, picture.stem);
    if (!missing(recipe)) buildPicture(picture, recipe, out, result);
  }
  return result;
}

}  // namespace chidon::data
