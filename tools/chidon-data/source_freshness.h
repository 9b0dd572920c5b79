#pragma once
// chidon-data check --sources: the sources a data directory was built from, checked as the build checks
// them, and each built file held against what its source builds to now, so that a directory left
// behind by an edit (or edited by hand) is said before it is played.

#include <filesystem>

#include "build.h"

namespace chidon::data {

// The build's problems, notes and warnings of the sources, and for each file they make, a problem when
// the directory's file differs from it (saying which of the two is the newer) or a note when it is the
// same but older than its source.
BuildResult compareWithSources(const std::filesystem::path& dir, const std::filesystem::path& sources,
                               const BuildOptions& options);

}  // namespace chidon::data
