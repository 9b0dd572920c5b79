/*
 * Turns a directory of sources into the game's data files. Maker first makes every file in memory,
 * as a list of names with bytes or a picture, and gathers problems, warnings and notes beside it;
 * makeDataFiles hands that over without touching the disk. buildDataDirectory checks that the
 * output would not land on the sources, makes the files and then writes them. A source with a
 * problem gives no file, but the others are still made and written, so a caller has to look at the
 * problems to know whether the build is complete.
 */
#include "build.h"

#include <algorithm>
#include <functional>

#include "files/data_files.h"
#include "picgen/image_files.h"
#include "picgen/recipe.h"
#include "runtime/file_place.h"
#include "runtime/files.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"
#include "sets/question_count.h"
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
  // With the error code a directory that cannot be read gives an empty loop, and so false, instead
  // of an exception.
  std::error_code error;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(directory, error)) {
    const std::filesystem::path extension = entry.path().extension();
    if (extension == ".recipe" || (extension == ".txt" && entry.path().filename() != kInstructionsFile))
      return true;
  }
  return false;
}

// Holds the state of one run: the steps add their files and messages to made_, and make() moves it
// out at the end, so an object serves for one call only.
class Maker {
 public:
  Maker(const std::filesystem::path& source, const BuildOptions& options)
      : source_(source), options_(options) {}

  MadeFiles make() {
    for (const sets::TopicFile& topic : sets::kTopicFiles) {
      const std::filesystem::path sourcePath = source_ / "questions" / (std::string(topic.stem) + ".txt");
      if (missing(sourcePath)) continue;
      makeFile(sourcePath, questionFileName(topic.stem), [&](std::string_view content) {
        sets::GameFileBytes made = sets::questionFileBytes(content, topic);
        // Counted only when the conversion found no problem, as a bad source would otherwise be
        // reported a second time for being short.
        if (!sets::hasProblem(made.problems)) checkCount(sourcePath, made.bytes, topic);
        return made;
      });
    }
    noteStrayQuestionSources();
    const std::filesystem::path instructions = source_ / kInstructionsFile;
    if (!missing(instructions))
      makeFile(instructions, std::string(kInstructionsFile), sets::instructionsBytes);
    for (const PictureFiles& picture : kPictures) {
      const std::filesystem::path recipe = recipeOf(source_, picture.stem);
      if (!missing(recipe)) makePicture(picture, recipe);
    }
    // A member is not moved by a plain return, which would copy every file and picture.
    return std::move(made_);
  }

 private:
  BuildResult& result() { return made_.result; }

  // Also reports the missing path, so it is to be asked once for each source. In a partial build
  // the gap is a note and the build goes on; otherwise it is a problem.
  bool missing(const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) return false;
    if (options_.partial) {
      result().notes.push_back(runtime::escaped(path.string()) + ": not written yet; skipped");
    } else {
      result().problems.push_back(runtime::escaped(path.string()) + ": missing");
    }
    return true;
  }

  // The file made from the source at sourcePath; nothing when the source has a problem.
  void makeFile(const std::filesystem::path& sourcePath, const std::string& name,
                const std::function<sets::GameFileBytes(std::string_view)>& make) {
    const runtime::Result<std::string> content = runtime::readWholeText(sourcePath.string());
    if (!content) {
      result().problems.push_back(content.error());
      return;
    }
    // Taken before make() runs, because checkCount adds its problem to the result from inside that
    // call and not to made.problems. With 2 problems from earlier sources and a short question
    // file the count goes from 2 to 3, and the file is left out. Warnings and notes do not change
    // the count, so they do not hold a file back.
    const std::size_t before = result().problems.size();
    sets::GameFileBytes made = make(*content);
    for (const sets::SetProblem& problem : made.problems) {
      (problem.isWarning() ? result().warnings : result().problems)
          .push_back(sets::englishPlace(runtime::escaped(sourcePath.string()), problem));
    }
    if (result().problems.size() == before)
      made_.files.push_back({name, sourcePath, std::move(made.bytes), {}});
  }

  // A question file holds a question a line; fewer than the topic's count would end a game later.
  void checkCount(const std::filesystem::path& sourcePath, const std::string& bytes,
                  const sets::TopicFile& topic) {
    // Counts line feeds, so a last line without one would not be included.
    const auto held = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    const std::optional<std::string> shortfall = sets::shortOfQuestions(held, topic);
    if (!shortfall) return;
    const std::string line = runtime::escaped(sourcePath.string()) + ": " + *shortfall;
    if (options_.partial) {
      // As a note it leaves the number of problems alone, so makeFile still keeps the short file
      // in a partial build.
      result().notes.push_back(line);
    } else {
      result().problems.push_back(line);
    }
  }

  // The picture and, for one the game keeps, its palette file.
  void makePicture(const PictureFiles& picture, const std::filesystem::path& recipe) {
    runtime::Result<picgen::Canvas> canvas = picgen::drawRecipeFile(recipe);
    if (!canvas) {
      result().problems.push_back(canvas.error());
      return;
    }
    // The palette has to be taken from the canvas here, before the next line moves the canvas into
    // the list.
    std::string palette = picture.paletteFile.empty() ? std::string() : picgen::paletteText(*canvas);
    made_.files.push_back({pictureFileName(picture.stem), recipe, {}, std::move(*canvas)});
    if (!picture.paletteFile.empty())
      made_.files.push_back({std::string(picture.paletteFile), recipe, std::move(palette), {}});
  }

  // A question source whose stem no topic has is built into nothing: the game would never read it.
  void noteStrayQuestionSources() {
    // If the directory cannot be read the loop is empty and nothing is said here; make() has by
    // then reported each topic's missing source.
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(source_ / "questions", error)) {
      if (entry.path().extension() != ".txt") continue;
      bool topic = false;
      for (const sets::TopicFile& file : sets::kTopicFiles) topic = topic || entry.path().stem() == file.stem;
      if (!topic) {
        result().warnings.push_back(runtime::escaped(entry.path().string()) +
                                    ": no topic of the game has this stem, so nothing is built from it; a "
                                    "new topic is a line in the topic table (src/files/topics.txt)");
      }
    }
  }

  std::filesystem::path source_;
  BuildOptions options_;
  MadeFiles made_;
};

}  // namespace

// Refuses the source directory itself as the output, and a directory inside it that already holds
// recipes or source texts. With data as the source, data/questions is refused once it has question
// files, while a new or empty data/out passes.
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

MadeFiles makeDataFiles(const std::filesystem::path& source, const BuildOptions& options) {
  std::error_code error;
  if (!std::filesystem::is_directory(source, error)) {
    MadeFiles made;
    made.result.problems.push_back(runtime::escaped(source.string()) + ": not a directory");
    return made;
  }
  return Maker(source, options).make();
}

BuildResult buildDataDirectory(const std::filesystem::path& source, const std::filesystem::path& out,
                               const BuildOptions& options) {
  std::error_code error;
  // Goes through makeDataFiles only to get its message for a source that is not a directory;
  // nothing has been created yet.
  if (!std::filesystem::is_directory(source, error)) return makeDataFiles(source, options).result;
  // Comes before anything is made or written, so a refused build leaves both directories as they
  // were.
  if (const runtime::Result<void> apart = checkBuildPlaces(source, out); !apart) {
    BuildResult refused;
    refused.problems.push_back(apart.error());
    return refused;
  }
  MadeFiles made = makeDataFiles(source, options);
  BuildResult& result = made.result;
  std::filesystem::create_directories(out, error);
  // The error of create_directories is not looked at; what counts is whether a directory is there
  // now. This accepts one that existed before and catches a plain file of that name.
  if (!std::filesystem::is_directory(out)) {
    result.problems.push_back(runtime::escaped(out.string()) + ": cannot be made a directory");
    return result;
  }
  for (const MadeFile& file : made.files) {
    // An entry with a picture has empty bytes and is encoded as a GIF only now, while it is
    // written. One that fails adds a problem and the loop goes on to the rest.
    if (!file.picture) {
      writeFile(out / file.name, file.bytes, result);
    } else if (const runtime::Result<void> written = picgen::writeGif(*file.picture, out / file.name);
               !written) {
      result.problems.push_back(written.error());
    }
  }
  // result is a reference into made, so without the move the lists of messages would be copied.
  return std::move(result);
}

}  // namespace chidon::data
