#pragma once
// The whole program behind main(): command line, data directory, backend, the game, the exit code.
// Tests call it in-process to play whole games.

#include <string>
#include <vector>

// args: the command line without the program name. Returns the exit code.
int runChidon(const std::vector<std::string>& args);
