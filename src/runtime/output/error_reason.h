#pragma once
// The reason a file could not be opened, read or written, in the words of the program's messages.

#include <string>

namespace chidon::runtime {

// The words for an errno: "permission denied", "no space left on the device", "a loop of links", "no such
// file or directory"...; the system's own text, in lower case, for the rest.
std::string reasonOf(int error);

}  // namespace chidon::runtime
