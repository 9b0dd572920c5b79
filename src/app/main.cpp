/*
 * Passes the arguments after the program's name to runChidon.
 */
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) { return runChidon(std::vector<std::string>(argv + 1, argv + argc)); }
