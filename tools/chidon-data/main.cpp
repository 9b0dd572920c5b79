// chidon-data: builds the game's data directory from the sources of data/, checks any data directory,
// and prints a question file readably.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "build.h"
#include "check.h"
#include "pack.h"
#include "runtime/quote.h"
#include "runtime/result.h"
#include "sets/counted.h"
#include "show.h"

namespace chidon::data {

namespace {

constexpr const char* kUsage = R"(chidon-data: builds, checks and shows the data files of chidon

usage: chidon-data build [--partial] SRC DIR
       chidon-data check [--partial] [--sources SRC] DIR
       chidon-data show FILE
       chidon-data pack SRC OUT.chidon
       chidon-data --help

build SRC DIR   make the data directory DIR, every file the game reads, from the sources in SRC:
                SRC/questions/STEM.txt for each topic of the game (UTF-8, logical order), SRC/start.txt
                (the instructions) and SRC/pictures/STEM.recipe for the title, the wheel and the map
                (the map's recipe loads the outlines it names, such as SRC/map/land.txt). Every problem
                of the sources is named with its file and line; a file with a problem is not written.
check DIR       check a data directory, ours or one from elsewhere: every problem in one pass, one line
                each, with its file, question and field; questions past the number the game draws
                from are a warning. With --sources SRC (the sources DIR was built from), a problem
                that comes from a source points at it too: SRC/questions/sites.txt:41: sites.trv: ...
show FILE       a question file (.trv) printed back in the source format
pack SRC OUT    the sources in SRC as one question set (.chidon): each topic under its name, the
                instructions, comments and all; the set is written only when chidon would play it

--partial       sources still being written: a missing source or data file, or a question file short
                of questions, is a note instead of a problem
--sources SRC   (check) where the sources of DIR are

Every line on standard error begins "chidon-data: ", then a problem as FILE: WHERE: WHAT, a note
after "note: ", a warning after "warning: ".
Exit codes: 0 no problems (notes and warnings may be there), 1 problems found, 2 a bad command line.
)";

// What every line on standard error begins with.
constexpr const char* kName = "chidon-data: ";

int usage(const std::string& problem) {
  std::cerr << kName << problem << " (see chidon-data --help)\n";
  return 2;
}

int report(const std::vector<std::string>& problems, const std::vector<std::string>& notes,
           const std::vector<std::string>& warnings) {
  for (const std::string& note : notes) std::cerr << kName << "note: " << note << "\n";
  for (const std::string& warning : warnings) std::cerr << kName << "warning: " << warning << "\n";
  for (const std::string& problem : problems) std::cerr << kName << problem << "\n";
  return problems.empty() ? 0 : 1;
}

// What follows the command: its options and its arguments.
struct CommandLine {
  bool partial = false;
  std::optional<std::string> sources;
  std::vector<std::string> arguments;
};

std::string unknownOption(const std::string& option, const std::string& command) {
  return "unknown option " + option + " for " + command;
}

// The options a command takes: --partial for build and check, --sources for check.
runtime::Result<CommandLine> readCommandLine(const std::string& command,
                                             const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--partial" && (command == "build" || command == "check")) {
      line.partial = true;
    } else if (arg == "--sources" && command == "check") {
      if (i + 1 >= args.size()) return runtime::fail("--sources needs the directory of the sources");
      line.sources = args[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return runtime::fail(unknownOption(arg, command));
    } else {
      line.arguments.push_back(arg);
    }
  }
  return line;
}

int run(std::vector<std::string> args) {
  if (args.empty()) return usage("no command");
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h") {
    if (!args.empty()) return usage(command + " stands alone");
    std::cout << kUsage;
    return 0;
  }
  if (command != "build" && command != "check" && command != "show" && command != "pack")
    return usage("unknown command " + command);
  const runtime::Result<CommandLine> read = readCommandLine(command, args);
  if (!read) return usage(read.error());
  const CommandLine& line = *read;
  const std::vector<std::string>& arguments = line.arguments;

  if (command == "build") {
    if (arguments.size() != 2) return usage("build takes SRC and DIR");
    if (const runtime::Result<void> apart = data::checkBuildPlaces(arguments[0], arguments[1]); !apart)
      return usage(apart.error());
    const data::BuildResult result = data::buildDataDirectory(arguments[0], arguments[1], {line.partial});
    return report(result.problems, result.notes, result.warnings);
  }
  if (command == "check") {
    if (arguments.size() != 1) return usage("check takes DIR");
    const data::CheckResult result =
        data::checkDataDirectory(arguments[0], {line.partial}, line.sources.value_or(std::string()));
    const int status = report(result.problems, result.notes, result.warnings);
    if (status != 0) {
      std::cerr << chidon::data::kName << runtime::escaped(arguments[0]) << ": "
                << sets::counted(static_cast<long long>(result.problems.size()), "problem") << "\n";
    }
    return status;
  }
  if (command == "pack") {
    if (arguments.size() != 2) return usage("pack takes SRC and OUT.chidon");
    const data::PackResult result = data::packSources(arguments[0], arguments[1]);
    return report(result.problems, {}, result.warnings);
  }
  if (arguments.size() != 1) return usage("show takes FILE");
  const runtime::Result<std::string> text = data::showQuestionFile(arguments[0]);
  if (!text) {
    std::cerr << chidon::data::kName << text.error() << "\n";
    return 1;
  }
  std::cout << *text;
  return 0;
}

}  // namespace

}  // namespace chidon::data

int main(int argc, char** argv) {
  // Whatever escapes is one line and exit code 1, never an abort.
  try {
    return chidon::data::run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& failure) {
    std::cerr << chidon::data::kName << failure.what() << "\n";
  } catch (...) {
    std::cerr << chidon::data::kName << "unexpected failure\n";
  }
  return 1;
}
