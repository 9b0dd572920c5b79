#pragma once
// The program's exit codes, as --help lists them.

namespace chidon::app {

inline constexpr int kExitDone = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitScriptEnded = 3;

}  // namespace chidon::app
