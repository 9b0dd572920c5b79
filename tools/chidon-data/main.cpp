// chidon-data: builds the game's data directory from the sources of data/, checks any data directory,
// and prints a question file readably.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "build.h"
#include "check.h"
#include "show.h"

namespace {

constexpr const char* kUsage =
    "usage: chidon-data build [--partial] SRC DIR   the sources SRC (data/) into the data directory DIR\n"
    "       chidon-data check [--partial] DIR       check a data directory: every problem, one line each\n"
    "       chidon-data show FILE                   a question file (.trv) in the source format\n"
    "--partial: question files still being written; a missing one, or too few questions, is only a note\n"
    "exit codes: 0 clean, 1 problems found, 2 bad command line\n";

int usage(const std::string& problem) {
  std::cerr << "chidon-data: " << problem << "\n" << kUsage;
  return 2;
}

int report(const std::vector<std::string>& problems, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) std::cerr << "note: " << note << "\n";
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage("no command");
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  bool partial = false;
  if (!args.empty() && args.front() == "--partial" && command != "show") {
    partial = true;
    args.erase(args.begin());
  }
  for (const std::string& arg : args) {
    if (arg.rfind("--", 0) == 0) return usage("unknown option " + arg);
  }

  if (command == "build") {
    if (args.size() != 2) return usage("build takes SRC and DIR");
    const datatools::BuildResult result = datatools::buildDataDirectory(args[0], args[1], {partial});
    return report(result.problems, result.notes);
  }
  if (command == "check") {
    if (args.size() != 1) return usage("check takes DIR");
    const datatools::CheckResult result = datatools::checkDataDirectory(args[0], {partial});
    const int status = report(result.problems, result.notes);
    if (status != 0) std::cerr << args[0] << ": " << result.problems.size() << " problems\n";
    return status;
  }
  if (command == "show") {
    if (args.size() != 1) return usage("show takes FILE");
    const runtime::Result<std::string> text = datatools::showQuestionFile(args[0]);
    if (!text) {
      std::cerr << "chidon-data: " << text.error() << "\n";
      return 1;
    }
    std::cout << *text;
    return 0;
  }
  return usage("unknown command " + command);
}
