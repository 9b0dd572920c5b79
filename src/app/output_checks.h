#pragma once
// What a run writes, checked before it opens any file: no output on a file the run reads, no two outputs
// on one file, and nothing written where it cannot be (a directory, a pipe, a device, a missing
// directory); and where a key script's shots may go.

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "runtime/result.h"
#include "script/key_script.h"

namespace chidon::app {

// A file the run writes or reads, with the words a message names it by ("--state", "<shot:a.png>", "the
// data file").
struct RunFile {
  std::string named;
  std::string path;
  // The recording's PATH.part: checked with the recording (runtime::TemporaryName::Part), which it is.
  bool recordingPart = false;
};

// The files the options write: --state (unless it is "-", standard output), --shot, --tones, --wav,
// --video, --record and the PATH.part it grows in, then each file of the script's shots.
std::vector<RunFile> outputsOf(const Options& options, const std::vector<std::string>& shotFiles = {});

// The files the run reads: the key script (--keys, --replay; not standard input), the question set or
// spreadsheet played (setPath, when there is one), and the data: each of the game's data files in
// dataDirectory, or the one file dataDirectory names.
std::vector<RunFile> inputsOf(const Options& options, const std::string& dataDirectory,
                              const std::string& setPath = {});

// The line for exit code 2 when an output is (links and all) one of the inputs or another output.
runtime::Result<void> checkOutputsApart(const std::vector<RunFile>& outputs,
                                        const std::vector<RunFile>& inputs);

// The line for exit code 1 when an output cannot be written where it stands (runtime::checkOutputPath).
runtime::Result<void> checkOutputsWritable(const std::vector<RunFile>& outputs);

// Where the shots of a headless key script may go: a .png file, under the current directory or under
// shotDirectory, that replaces no file but a PNG. Fails, for exit code 2, when shotDirectory is no
// directory.
runtime::Result<script::ShotRule> headlessShotRule(const std::optional<std::string>& shotDirectory);

}  // namespace chidon::app
