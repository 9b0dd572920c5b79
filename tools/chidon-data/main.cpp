// chidon-data: builds the game's data directory from the sources of data/, checks any data directory,
// makes a spreadsheet a question set, prints a set for the teacher's desk, and shows a question file
// readably.

#include <array>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "build.h"
#include "check.h"
#include "import.h"
#include "pack.h"
#include "print.h"
#include "runtime/ascii.h"
#include "runtime/file_place.h"
#include "runtime/output/quote.h"
#include "runtime/result.h"
#include "set_file.h"
#include "sets/counted.h"
#include "sets/set_name.h"
#include "show.h"

namespace chidon::data {

namespace {

// This text goes to standard output as it stands, so a change to a command, an option or an exit
// code in run belongs here too.
constexpr const char* kUsage = R"(chidon-data: makes, checks, imports and prints the questions of chidon

usage: chidon-data check SET.chidon | FILE.csv
       chidon-data build [--partial] SRC DIR
       chidon-data check [--partial] [--sources SRC] DIR
       chidon-data import FILE.csv OUT.chidon
       chidon-data print SET OUT.html
       chidon-data show FILE
       chidon-data pack SRC OUT.chidon
       chidon-data --help | --version

check SET.chidon | FILE.csv
                every problem and warning of a question set (see below), or of a spreadsheet as
                import reads it, one line each with its line (a sheet's: its row), as chidon and the
                page say them before a game
build SRC DIR   make the data directory DIR, every file the game reads, from the sources in SRC:
                SRC/questions/STEM.txt for each topic of the game (UTF-8, logical order), SRC/start.txt
                (the instructions) and SRC/pictures/STEM.recipe for the title, the wheel and the map
                (the map's recipe loads the outlines it names, such as SRC/map/land.txt). Every problem
                of the sources is named with its file and line; a file with a problem is not written,
                and a topic with fewer questions than the game draws from is a problem.
check DIR       check a data directory, ours or one from elsewhere: every problem in one pass, one line
                each, with its file, question and field; questions past the number the game draws
                from are a warning. With --sources SRC (the sources DIR was built from), the sources
                are checked as build checks them, a problem that comes from a source points at it too
                (SRC/questions/sites.txt:41: sites.trv: ...), and a file that is not what its source
                builds to now is a problem (a note when it is only older).
import FILE.csv OUT.chidon
                a spreadsheet saved as CSV into a question set, said row by row when it will not make
                one. One row a question, its columns: topic, question, right answer, three wrong
                answers, and for a map question latitude and longitude. A first row of column names
                (topic/נושא, question/שאלה, right answer/תשובה נכונה, wrong answer/תשובה שגויה,
                latitude/קו רוחב, longitude/קו אורך) may put them in any order and leave others out.
                UTF-8 (with or without a byte order mark) or Windows-1255, cells separated by "," or
                ";", are found by themselves; an empty topic cell goes on with the topic above.
                Question k of a topic (from 0, in row order) has its right answer at place k mod 4 + 1
                and the wrong ones in the other places in column order, so the right key is 1, 2, 3, 4,
                1, ... down the sheet.
print SET OUT.html
                a printable page (HTML, right to left) of every question by topic with the right answer
                marked, for the teacher's desk. SET is a question set (.chidon), a spreadsheet (.csv) or
                a directory of sources laid out as SRC above.
show FILE       a question file (.trv) printed back in the source format
pack SRC OUT    the sources in SRC as one question set (.chidon): each topic under its name, the
                instructions, comments and all; the set is written only when chidon would play it

--partial       sources still being written: a missing source or data file, or a topic short of
                questions, is a note instead of a problem
--sources SRC   (check) where the sources of DIR are

A question set (.chidon) is one UTF-8 text file, written in Hebrew as it is typed (logical order):

    # a comment line
    [settings]
    seconds = 15
    [topic] בעלי חיים
    ? מי נקרא מלך החיות?
    * האריה
    - הנמר
    - הזאב
    - הדוב

    [map] ערים
    ? איזו עיר מסומנת?
    @ 31.78, 35.23
    - חיפה
    * ירושלים
    - אילת
    - צפת

"[topic] NAME" ([נושא]) begins a text topic of the menu and "[map] NAME" ([מפה]) a map topic, 1 to 4
topics in menu order. A question is "? the question", for a map question "@ LATITUDE, LONGITUDE" of
its place, then its four answers in the order shown, "* " the right one and "- " the others; a blank
line between questions. "[instructions]" ([הוראות]) holds the instructions screen's lines as written
(without it they are made from the set); "[settings]" ([הגדרות]) holds "seconds = N" (1 to 60,
default 10) and "show-answer = yes" or "no" (default no).
Limits, the frames the texts stand in: a question 35 characters and an answer 28 on the question
screen, 20 and 15 on the map screen; a topic's name 15; the instructions 18 lines (the rows the
screen shows readably) of 79. No vowel points (they are removed, with a warning); " for gershayim
and - for maqaf: typographic quotes, dashes, the ellipsis and invisible direction marks are named
with their fix. Two equal answers are a problem; words that look typed backwards and final letters
out of place are warnings.

Every line on standard error begins "chidon-data: ", then a problem as FILE: WHERE: WHAT, a note
after "note: ", a warning after "warning: ".
Exit codes: 0 no problems (notes and warnings may be there), 1 problems found, 2 a bad command line.
)";

// What every line on standard error begins with.
constexpr const char* kName = "chidon-data: ";

// Returns the exit code 2 of a bad command line, so that callers can write return usage(...) and
// stop there. It is for mistakes in the arguments; problems found in files go through report and
// give 1.
int usage(const std::string& problem) {
  std::cerr << kName << problem << " (see chidon-data --help)\n";
  return 2;
}

// Prints the three lists and turns them into the exit code. Only problems make it 1: a run with
// five warnings and no problem still returns 0.
int report(const std::vector<std::string>& problems, const std::vector<std::string>& notes,
           const std::vector<std::string>& warnings) {
  // Problems are printed last, so they stand at the end of the output, nearest to the summary line
  // that check adds.
  for (const std::string& note : notes) std::cerr << kName << "note: " << note << "\n";
  for (const std::string& warning : warnings) std::cerr << kName << "warning: " << warning << "\n";
  for (const std::string& problem : problems) std::cerr << kName << problem << "\n";
  return problems.empty() ? 0 : 1;
}

// An output of import or print: named for what it holds, so that a slip of the arguments never writes
// over a spreadsheet or a source, and never the input itself.
runtime::Result<void> outputBeside(const std::string& input, const std::string& output,
                                   std::string_view extension) {
  const std::string name = std::filesystem::path(output).filename().string();
  // A name that is nothing but the extension, such as ".html" for print, is refused as well: it
  // ends rightly but names nothing.
  if (!runtime::endsInExtension(name, extension) || name.size() == extension.size())
    return runtime::fail("the output " + runtime::escaped(output) + " is to end in " +
                         std::string(extension));
  // Places are compared instead of the two strings, since one file can be spelled in more than one
  // way, such as a.chidon and ./a.chidon.
  if (runtime::samePlace(runtime::placeOf(input), runtime::placeOf(output)))
    return runtime::fail("the output " + runtime::escaped(output) + " is the input");
  return {};
}

// One row for each command that reads one thing and writes one file. The loop in run takes the
// argument count message and the output test from it, so these are the same for all three.
struct Writer {
  std::string_view command;
  std::string_view takes;      // its arguments, for the usage line
  std::string_view extension;  // of its output
};
// A row added here also needs its name in run's list of known commands and its own branch in the
// loop, whose last branch, pack, takes whatever the others leave.
constexpr std::array<Writer, 3> kWriters = {{{"import", "FILE.csv and OUT.chidon", ".chidon"},
                                             {"print", "SET and OUT.html", ".html"},
                                             {"pack", "SRC and OUT.chidon", ".chidon"}}};

// What follows the command: its options and its arguments.
struct CommandLine {
  bool partial = false;
  // Unset means the option was not given. A check of a question set tests just that, and refuses
  // the option whatever its value.
  std::optional<std::string> sources;
  std::vector<std::string> arguments;
};

std::string unknownOption(const std::string& option, const std::string& command) {
  return "unknown option " + option + " for " + command;
}

// The options a command takes: --partial for build and check, --sources for check.
runtime::Result<CommandLine> readCommandLine(const std::string& command,
                                             const std::vector<std::string>& args) {
  // Options and arguments may be mixed in any order: "check DIR --partial" and "check --partial
  // DIR" give the same result. How many arguments a command needs is left to run.
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The command is part of the test, so an option known to one command falls through to the
    // unknown option message for another: "show --partial FILE" is refused.
    if (arg == "--partial" && (command == "build" || command == "check")) {
      line.partial = true;
    } else if (arg == "--sources" && command == "check") {
      if (i + 1 >= args.size()) return runtime::fail("--sources needs the directory of the sources");
      // The increment consumes the directory, so the loop does not see it again as an argument. If
      // the option is repeated, the last directory counts.
      line.sources = args[++i];
    } else if (arg.rfind("--", 0) == 0) {
      // Only a leading "--" marks an option; a word with a single dash is kept as an argument.
      return runtime::fail(unknownOption(arg, command));
    } else {
      line.arguments.push_back(arg);
    }
  }
  return line;
}

// Carries out one command and returns the exit code. The command is split off first, then the
// options are read, then each command checks its argument count before it touches a file. Results
// go to standard output and everything said about them to standard error, so the output of show
// can be redirected cleanly.
int run(std::vector<std::string> args) {
  if (args.empty()) return usage("no command");
  // A copy, not a reference: the erase below moves the remaining words down, and a reference to
  // the front would then name the next one.
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "--version") {
    // These words are handled before readCommandLine, which would call --help and the like unknown
    // options; here anything after them is an error.
    if (!args.empty()) return usage(command + " stands alone");
    std::cout << (command == "--version" ? std::string("chidon-data ") + CHIDON_VERSION + "\n" : kUsage);
    return 0;
  }
  // Unknown commands are stopped here, before the options are read, so the message names the
  // command and not one of its options. The code after the last branch relies on this list: it
  // takes what is left to be show.
  if (command != "build" && command != "check" && command != "import" && command != "print" &&
      command != "show" && command != "pack")
    return usage("unknown command " + command);
  const runtime::Result<CommandLine> read = readCommandLine(command, args);
  if (!read) return usage(read.error());
  const CommandLine& line = *read;
  const std::vector<std::string>& arguments = line.arguments;

  if (command == "build") {
    if (arguments.size() != 2) return usage("build takes SRC and DIR");
    // The two places are judged before the build starts, so a pair that is refused is a bad
    // command line with exit code 2, and nothing is built.
    if (const runtime::Result<void> apart = data::checkBuildPlaces(arguments[0], arguments[1]); !apart)
      return usage(apart.error());
    const data::BuildResult result = data::buildDataDirectory(arguments[0], arguments[1], {line.partial});
    return report(result.problems, result.notes, result.warnings);
  }
  if (command == "check") {
    if (arguments.size() != 1) return usage("check takes SET.chidon, FILE.csv or DIR");
    std::error_code error;
    // A directory whose name looks like a set file is still checked as a data directory. The
    // error_code overload keeps a failed lookup from throwing; it yields false, so a missing
    // SET.chidon goes on to readSetFile.
    const bool setFile =
        sets::isSetFileName(arguments[0]) && !std::filesystem::is_directory(arguments[0], error);
    // --partial and --sources only have a meaning for a data directory, so they are refused here
    // instead of being silently ignored.
    if (setFile && (line.partial || line.sources)) return usage("a question set is checked without options");
    data::CheckResult result;
    int status = 0;
    if (setFile) {
      // In the order of the set's lines, as chidon says them.
      const data::SetFile read = data::readSetFile(arguments[0]);
      // report would print all warnings before all problems; this loop keeps them mixed in the
      // order of the lines, so the exit status has to be worked out separately below.
      for (const data::SaidLine& said : read.inLineOrder)
        std::cerr << kName << (said.warning ? "warning: " : "") << said.text << "\n";
      // Nothing prints this copy again; it is kept for the count in the summary line, which both
      // kinds of check share.
      result.problems = read.problems;
      status = read.problems.empty() ? 0 : 1;
    } else {
      // Without --sources an empty path is passed, which checkDataDirectory takes as no sources at
      // hand.
      result = data::checkDataDirectory(arguments[0], {line.partial}, line.sources.value_or(std::string()));
      status = report(result.problems, result.notes, result.warnings);
    }
    // The closing count appears only when there are problems; a check with notes or warnings alone
    // ends without it.
    if (status != 0) {
      std::cerr << chidon::data::kName << runtime::escaped(arguments[0]) << ": "
                << sets::counted(static_cast<long long>(result.problems.size()), "problem") << "\n";
    }
    return status;
  }
  // The commands that write one file, named for what it holds.
  for (const Writer& writer : kWriters) {
    if (command != writer.command) continue;
    if (arguments.size() != 2) return usage(command + " takes " + std::string(writer.takes));
    // The output name is tested before the command reads or writes anything, so "import a.csv
    // b.csv" stops with exit code 2 and b.csv is left as it was.
    if (const runtime::Result<void> out = outputBeside(arguments[0], arguments[1], writer.extension); !out)
      return usage(out.error());
    if (command == "import") {
      const data::ImportResult result = data::importSpreadsheet(arguments[0], arguments[1]);
      return report(result.problems, result.notes, result.warnings);
    }
    if (command == "print") {
      const data::PrintResult result = data::printSet(arguments[0], arguments[1]);
      // PrintResult has no notes to pass on, hence the empty list in their place; pack below does
      // the same.
      return report(result.problems, {}, result.warnings);
    }
    // No test of the name: with import and print returned above, pack is the only row of kWriters
    // left.
    const data::PackResult result = data::packSources(arguments[0], arguments[1]);
    return report(result.problems, {}, result.warnings);
  }
  // Only show gets this far, since each other command has returned by now.
  if (arguments.size() != 1) return usage("show takes FILE");
  const runtime::Result<std::string> text = data::showQuestionFile(arguments[0]);
  if (!text) {
    std::cerr << chidon::data::kName << text.error() << "\n";
    return 1;
  }
  // The text is written as returned, without the "chidon-data: " prefix, because it is the result
  // itself and not a message about it.
  std::cout << *text;
  return 0;
}

}  // namespace

}  // namespace chidon::data

int main(int argc, char** argv) {
  // Whatever escapes is one line and exit code 1, never an abort.
  try {
    // argv[0], the program's name, is left out, so the first word run sees is the command.
    return chidon::data::run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& failure) {
    std::cerr << chidon::data::kName << failure.what() << "\n";
  } catch (...) {
    std::cerr << chidon::data::kName << "unexpected failure\n";
  }
  return 1;
}
