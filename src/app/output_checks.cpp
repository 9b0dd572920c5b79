/*
 * Turns a run's options into lists of the files it writes and reads, refuses the run when they
 * collide or cannot be written, and judges where a key script's shots may go. In a headless run
 * the shot rule comes first: it is handed to the reading of the key script, whose shot files then
 * go into outputsOf. Both lists go to checkOutputsApart, and only then the outputs to
 * checkOutputsWritable. Nothing is kept between calls; the RunFile lists carry it all.
 */
#include "app/output_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "files/data_file_names.h"
#include "runtime/ascii.h"
#include "runtime/file_place.h"
#include "runtime/output/output_file.h"
#include "runtime/output/quote.h"

namespace chidon::app {
namespace {

std::string described(const RunFile& file) {
  return file.named + " " + runtime::escaped(file.path);
}

// A regular file at path whose first bytes are not a PNG's. What is not a regular file is left to the
// output's own check, which says what it is.
bool holdsSomethingElseThanAPng(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place since the stat.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;  // the output's check says why it cannot be written
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, kSignature.size()> first{};
  const ssize_t got = ::read(descriptor, first.data(), first.size());
  ::close(descriptor);
  // A file shorter than eight bytes counts as something else, and so does a failed read: an empty
  // a.png gives got 0 and is not replaced.
  return got != static_cast<ssize_t>(first.size()) || first != kSignature;
}

}  // namespace

std::vector<RunFile> outputsOf(const Options& options, const std::vector<std::string>& shotFiles) {
  std::vector<RunFile> outputs;
  const auto add = [&outputs](const char* named, const std::optional<std::string>& path) {
    if (path) outputs.push_back({named, *path});
  };
  // An absent --state also differs from "-", so it reaches add, which skips it.
  if (options.stateFile != "-") add("--state", options.stateFile);
  add("--shot", options.shotFile);
  add("--tones", options.tonesFile);
  add("--wav", options.wavFile);
  add("--video", options.videoFile);
  add("--record", options.recordFile);
  // The true marks it for checkOutputsWritable to pass over, but checkOutputsApart still compares
  // it: with --record run.keys, a --state run.keys.part is refused.
  if (options.recordFile) outputs.push_back({"--record, as it grows,", *options.recordFile + ".part", true});
  for (const std::string& file : shotFiles) outputs.push_back({"the shot", file});
  return outputs;
}

std::vector<RunFile> inputsOf(const Options& options, const std::string& dataDirectory,
                              const std::string& setPath) {
  std::vector<RunFile> inputs;
  if (options.keys && *options.keys != "-") inputs.push_back({"--keys", *options.keys});
  if (options.replayFile) inputs.push_back({"--replay", *options.replayFile});
  if (!setPath.empty()) inputs.push_back({"the question set", setPath});
  std::error_code error;
  // An empty dataDirectory stands for the current one.
  const std::filesystem::path data =
      dataDirectory.empty() ? std::filesystem::path(".") : std::filesystem::path(dataDirectory);
  // With the error code, a directory that cannot be looked at counts as none instead of throwing.
  if (std::filesystem::is_directory(data, error)) {
    for (const std::string& name : dataFileNames())
      inputs.push_back({"the data file", (data / name).string()});
  } else {
    inputs.push_back({"the data", dataDirectory});
  }
  return inputs;
}

runtime::Result<void> checkOutputsApart(const std::vector<RunFile>& outputs,
                                        const std::vector<RunFile>& inputs) {
  std::vector<runtime::FilePlace> outputPlaces;
  for (const RunFile& output : outputs) outputPlaces.push_back(runtime::placeOf(output.path));
  std::vector<runtime::FilePlace> inputPlaces;
  for (const RunFile& input : inputs) inputPlaces.push_back(runtime::placeOf(input.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      if (runtime::samePlace(outputPlaces[i], inputPlaces[k])) {
        return runtime::fail(described(outputs[i]) + ": the same file as " + described(inputs[k]) +
                             ", which the run reads; an output never replaces an input");
      }
    }
    // Only earlier outputs are compared, so no output meets itself and each pair is seen once; the
    // line names the later one first.
    for (std::size_t k = 0; k < i; ++k) {
      if (runtime::samePlace(outputPlaces[i], outputPlaces[k])) {
        return runtime::fail(described(outputs[i]) + ": the same file as " + described(outputs[k]) +
                             "; each output needs a file of its own");
      }
    }
  }
  return {};
}

runtime::Result<void> checkOutputsWritable(const std::vector<RunFile>& outputs) {
  for (const RunFile& output : outputs) {
    if (output.recordingPart) continue;
    // The name picks the kind of temporary file, so outputsOf must keep the exact word "--record"
    // for the recording.
    runtime::Result<void> checked =
        runtime::checkOutputPath(output.path, output.named == "--record" ? runtime::TemporaryName::Part
                                                                         : runtime::TemporaryName::Hidden);
    if (!checked) return checked;
  }
  return {};
}

runtime::Result<script::ShotRule> headlessShotRule(const std::optional<std::string>& shotDirectory) {
  // Worked out once here and copied into the rule, which is still called after this function has
  // returned.
  std::vector<runtime::FilePlace> roots{runtime::placeOf(".")};
  if (shotDirectory) {
    std::error_code error;
    if (!std::filesystem::is_directory(*shotDirectory, error))
      return runtime::fail("--shot-dir " + runtime::escaped(*shotDirectory) + ": not a directory");
    roots.push_back(runtime::placeOf(*shotDirectory));
  }
  const bool withDirectory = shotDirectory.has_value();
  return script::ShotRule([roots, withDirectory](const std::string& file) -> std::optional<std::string> {
    // A returned string is the reason for a refusal; nullopt admits the shot. The file is opened
    // only once its extension and place have passed.
    if (!runtime::endsInExtension(file, ".png")) return "a shot is saved as a .png file";
    const runtime::FilePlace place = runtime::placeOf(file);
    const bool within = std::any_of(roots.begin(), roots.end(), [&place](const runtime::FilePlace& root) {
      return runtime::liesWithin(place, root);
    });
    if (!within) {
      return std::string("a shot is saved under the current directory") +
             (withDirectory ? " or the --shot-dir directory" : "; --shot-dir DIR allows another");
    }
    if (holdsSomethingElseThanAPng(file)) return "it would replace a file that is not a PNG";
    return std::nullopt;
  });
}

}  // namespace chidon::app
