/*
 * Names and fingerprints the data a game is played on, and compares that with what a key script
 * says of its own recording. recordedDataOf lists the names to read, feeds each name and its bytes
 * to one running digest, and adds the last part of the path; otherDataNote then sets two such
 * results side by side.
 */
#include "app/recorded_data.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "files/data_file_names.h"
#include "files/data_files.h"
#include "runtime/output/quote.h"

namespace chidon::app {

namespace {

namespace fs = std::filesystem;

// 64-bit FNV-1a: enough to tell one set of data files from another, which is all a replay asks.
class Digest {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      // Without the cast a negative char would flip the upper bits too, and the digest would
      // differ between platforms.
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001B3ULL;
    }
  }
  std::string hex() const {
    // Sixteen digits and the closing zero; the padding keeps every digest the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

// The files the game reads: a set's own, with the pictures and palettes of the directory; else every
// data file of the directory.
std::set<std::string> namesRead(const runtime::FileLayer& layer) {
  // Sorted and without duplicates, so the digest does not hang on the order of the lists, and a
  // picture the set also holds is added once.
  std::set<std::string> names;
  if (layer.empty()) {
    for (const std::string& name : dataFileNames()) names.insert(name);
    return names;
  }
  for (const auto& [name, bytes] : layer) names.insert(name);
  for (const PictureFiles& picture : kPictures) {
    names.insert(pictureFileName(picture.stem));
    if (!picture.paletteFile.empty()) names.emplace(picture.paletteFile);
  }
  return names;
}

std::string lastName(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  // A closing slash leaves no file name: "sets/" becomes "sets", while "/" stays and is returned
  // whole.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
    normal = normal.parent_path();
  const std::string name = normal.filename().string();
  return name.empty() ? normal.string() : name;
}

}  // namespace

script::RecordedData recordedDataOf(const std::string& setPath, const std::string& directory,
                                    const runtime::FileLayer& layer) {
  Digest digest;
  for (const std::string& name : namesRead(layer)) {
    digest.add(name);
    // The length is given because a plain "\0" would make an empty view; the zero byte keeps a
    // name apart from its contents.
    digest.add(std::string_view("\0", 1));
    if (const auto found = layer.find(name); found != layer.end()) {
      digest.add("+");
      digest.add(found->second);
    } else if (const runtime::Result<std::vector<std::uint8_t>> bytes =
                   runtime::readWholeFile((fs::path(directory.empty() ? "." : directory) / name).string())) {
      digest.add("+");
      digest.add(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } else {
      digest.add("-");  // missing: told apart from an empty file
    }
    digest.add(std::string_view("\0", 1));
  }
  std::string name;
  if (!setPath.empty()) {
    name = lastName(setPath);
  } else {
    std::error_code error;
    name = lastName(directory.empty() ? fs::current_path(error) : fs::path(directory));
  }
  return {name, digest.hex()};
}

std::optional<std::string> otherDataNote(const script::CheckedKeyScript& script,
                                         const script::RecordedData& run) {
  // Only digests are compared: the same files under another directory name draw no note.
  if (!script.settings.data || script.settings.data->digest == run.digest) return std::nullopt;
  return "the key script " + runtime::escaped(script.name) + " was recorded on " +
         runtime::quoted(script.settings.data->name) + " (digest " + script.settings.data->digest +
         "), and this run plays " + runtime::quoted(run.name) + " (digest " + run.digest +
         "): it plays on, and the game may take another course";
}

}  // namespace chidon::app
