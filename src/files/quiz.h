#pragma once
// The rules a run plays by: its topics, the seconds a question is given, whether the right answer is
// shown after a wrong one, and the draw's memory. Without a question set they are the original game's:
// the topic table compiled in (files/topics.h), ten seconds, no answer shown, every draw on its own. A
// set carries its own in its topic table, a file of the run's file layer (kQuizFile) that no data
// directory on disk supplies; its draws give each question of a topic once before any comes again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "files/topics.h"

namespace chidon {

// The set's topic table, in the game's own file style (fields, code page 862, visual order):
//     SECONDS,SHOW,TOPICS          the seconds of a question, 1 to show the right answer (else 0), 1 to 4
//     KIND,QUESTIONS,STEM,NAME     for each topic: text or map, how many questions its file STEM.trv holds,
//                                  and its name on the menu
inline constexpr std::string_view kQuizFile = "quiz.txt";
inline constexpr std::string_view kTextKind = "text";
inline constexpr std::string_view kMapKind = "map";
inline constexpr std::int16_t kOriginalSeconds = 10;
inline constexpr std::int16_t kFewestSeconds = 1;
inline constexpr std::int16_t kMostSeconds = 60;
// The menu's keys are 1 to 4, and its panel has a row for each.
inline constexpr std::size_t kMostTopics = 4;

struct Quiz {
  std::vector<Topic> topics;  // in menu order
  std::int16_t seconds = kOriginalSeconds;
  bool showAnswer = false;
  bool eachOnce = false;  // a set's draw: each question once before any repeats
  // For each topic the numbers (from 1) of the questions not yet asked in this round of its questions.
  std::vector<std::vector<std::int16_t>> notAsked;
};

// The teacher's settings given to the run (the command line, a recording): they win over a set's.
struct QuizSettings {
  std::optional<std::int16_t> seconds;
  std::optional<bool> showAnswer;
};

// The original game.
Quiz originalQuiz();
// The set's topic table when the file layer holds one, else the original game; settings win over both.
// A topic table that breaks its own rules ends the program with an error report naming it.
Quiz readQuiz(const QuizSettings& settings = {});

// The number (from 1) of the question topic asks next, drawn with the game's Random: from all of its
// questions (the original draw), or from those not asked yet.
std::int16_t drawQuestion(Quiz& quiz, std::size_t topic);

}  // namespace chidon
