#pragma once
// The page's games: one game after another on the page's backend, as the window plays one. The address's
// ?seed=N and ?mute=1 come in as --seed N and --mute (web/page_address.js) and are read as the command
// line reads them; one that cannot be read is said, and the games go on without it. A game ends with its
// farewell (a key or the page starts the next), with an error report (the page shows its line and waits
// for other data), or when the page asks for a new game on data the player picked, on a question set's
// files, or with other settings. The address's ?seconds=N and ?show-answer=1 come in as --seconds N and
// --show-answer; the page's controls for them win over a set's as those options do.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/quiz.h"
#include "runtime/backend.h"

namespace chidon::app {

// The data and settings of the page's next game: a data directory, or the files of a question set that
// the page's converter made (each file of directory is read into the run's file layer, and the pictures
// come from the page's own data), and the page's settings of play.
struct PageData {
  std::string directory;
  bool questionSet = false;
  QuizSettings settings;
};

// What the page's program hands the games: its backend and what the page does around a game, as plain
// calls, so that the application knows none of the page backend's types.
struct Page {
  // Makes the page's backend, muted or not, for as long as the program runs.
  std::function<runtime::Backend&(bool muted)> open;
  // An option of the address that could not be read, as the command line's one line says it.
  std::function<void(const std::string& line)> addressProblem;
  std::function<void()> gameStarted;
  // How a game ended ("farewell" or "error") and its error report's line, if any.
  std::function<void(const std::string& ending, const std::string& report)> gameOver;
  // The data the page asked a new game on, once; nothing when it asked for none.
  std::function<std::optional<PageData>()> takeRequestedData;
  // Between games: until the page asks for a new game, or (when a key may start one) a key.
  std::function<void(bool onKey)> waitForNextGame;
  std::string bundledData;  // where the page's own data set is
};

// Plays games for as long as the page is open.
void playPageGames(const std::vector<std::string>& args, const Page& page);

// The letters the name entry types, by their keys: each key's character and its letter in UTF-8, for
// the page's keys to tap.
std::vector<std::pair<std::string, std::string>> nameLetters();

}  // namespace chidon::app
