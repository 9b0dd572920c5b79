#pragma once
// What a recording says of the data it was played on, so that a replay on other data can say so: the
// name of the set's file or of the data directory, without any directory above it (a recording is shared,
// and a path would show the player's home), and a digest of every file the game reads from it.

#include <optional>
#include <string>

#include "runtime/files.h"
#include "script/key_script.h"

namespace chidon::app {

// setPath: the question set played, or empty for a data directory; directory: the data directory of the
// run (empty: the current one); layer: the set's files, which the game takes before the directory's.
script::RecordedData recordedDataOf(const std::string& setPath, const std::string& directory,
                                    const runtime::FileLayer& layer);

// The line that says a script was recorded on other data than the run's; nothing when it was not, or
// when the script does not say.
std::optional<std::string> otherDataNote(const script::CheckedKeyScript& script,
                                         const script::RecordedData& run);

}  // namespace chidon::app
