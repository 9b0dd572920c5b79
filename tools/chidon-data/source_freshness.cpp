/*
 * Builds the sources again in memory and holds each result against the file of the same name in
 * the directory. What differs becomes a problem, and what matches but is older than its source a
 * note; both are added to the result that makeDataFiles began. Content decides first, and file
 * times merely choose the wording or the note.
 */
#include "source_freshness.h"

#include "gif_inspect.h"
#include "runtime/files.h"
#include "runtime/output/quote.h"

namespace chidon::data {

namespace {

// The picture in the file is the canvas: the same image at the screen's corner, the same colours.
bool samePicture(const std::filesystem::path& file, const picgen::Canvas& canvas) {
  const runtime::Result<GifInspection> inspected = inspectGif(file);
  if (!inspected || !inspected->decoded) return false;
  // Equal sizes also keep the pixel loop below inside both pictures.
  if (inspected->left != 0 || inspected->top != 0 || inspected->width != canvas.width() ||
      inspected->height != canvas.height())
    return false;
  std::vector<std::uint8_t> colours;
  // Flattened to red, green, blue bytes in palette order, so 256 colours make 768 bytes and a
  // table of another length differs too.
  for (const picgen::Rgb& c : canvas.palette()) colours.insert(colours.end(), {c.red, c.green, c.blue});
  if (inspected->colourTable != colours) return false;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (inspected->at(x, y) != canvas.at(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

BuildResult compareWithSources(const std::filesystem::path& dir, const std::filesystem::path& sources,
                               const BuildOptions& options) {
  MadeFiles made = makeDataFiles(sources, options);
  BuildResult& result = made.result;
  for (const MadeFile& file : made.files) {
    const std::filesystem::path built = dir / file.name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(built, error)) continue;  // said as missing by the check
    // Pictures are compared decoded, so a GIF packed differently still matches; other files must
    // agree byte for byte, and one that cannot be read counts as different.
    const bool same = file.picture ? samePicture(built, *file.picture) : [&] {
      const runtime::Result<std::string> content = runtime::readWholeText(built.string());
      return content && *content == file.bytes;
    }();
    const auto builtTime = std::filesystem::last_write_time(built, error);
    // The second call sets error anew, so it is tested after each call. Equal times do not count
    // as older.
    const bool older = !error && builtTime < std::filesystem::last_write_time(file.source, error) && !error;
    const std::string where = runtime::escaped(file.source.string()) + ": " + file.name + ": ";
    if (!same) {
      result.problems.push_back(where + "is not what its source builds to now; " +
                                (older ? "the source is newer: build again (chidon-data build " +
                                             runtime::escaped(sources.string()) + " " +
                                             runtime::escaped(dir.string()) + ")"
                                       : "the file is newer: changed by hand, or built from other sources?"));
    } else if (older) {
      result.notes.push_back(where + "is older than its source, but what the source builds to");
    }
  }
  // result is a reference into made, so without the move the return would copy it.
  return std::move(result);
}

}  // namespace chidon::data
