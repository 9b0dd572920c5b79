/*
 * Checks a built data directory and gathers what it finds as one-line problems, notes and
 * warnings. One checker object goes through the question files, then the instructions, then the
 * pictures with their palette files, reading each as game data and carrying on after a finding so
 * that one pass reports as much as it can. When a source directory is given, findings are prefixed
 * with the place in the sources they come from, and a comparison of the directory with its sources
 * is appended at the end. The decoded map picture is shared: places in map questions are looked up
 * in its pixels, and the picture pass reuses it.
 */
#include "check.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "build.h"
#include "files/data_files.h"
#include "gif_inspect.h"
#include "hebrew/hebrew_text.h"
#include "picgen/map_colours.h"
#include "runtime/files.h"
#include "runtime/output/quote.h"
#include "sets/counted.h"
#include "sets/game_files.h"
#include "sets/map_projection.h"
#include "sets/messages.h"
#include "sets/question_count.h"
#include "sets/question_source.h"
#include "sets/topic_files.h"
#include "source_freshness.h"

namespace chidon::data {

namespace {

// Serves one run over one directory: run() moves the result out, and the caches for the map
// picture and the parsed sources are never refreshed. Make a new object to check again after files
// change.
class Checker {
 public:
  Checker(const std::filesystem::path& dir, const CheckOptions& options, const std::filesystem::path& sources)
      : dir_(dir), options_(options), sources_(sources) {}

  // The order of the calls is the order of the messages. The map picture may be decoded early,
  // during the question files, but its own faults are still reported only in checkPictures().
  CheckResult run() {
    for (const sets::TopicFile& topic : sets::kTopicFiles) checkQuestionFile(topic);
    checkInstructions();
    checkPictures();
    // result_ is a member, so without the move the return would copy all the lines.
    return std::move(result_);
  }

 private:
  // A message of the sets' one table, in English: the limits are said in the same words everywhere.
  static std::string english(sets::MessageId id, std::vector<sets::MessageValue> values) {
    return sets::problemText(sets::problemAt(0, id, std::move(values)), sets::Language::English);
  }
  // "SOURCE: FILE: message" when the problem's source is at hand, else "FILE: message".
  static std::string line(const std::string& source, std::string_view file, const std::string& message) {
    // Source "q.txt:7", file "a.trv" and message "missing" give "q.txt:7: a.trv: missing"; with an
    // empty source the line starts at "a.trv".
    return (source.empty() ? std::string() : source + ": ") + std::string(file) + ": " + message;
  }
  void problem(std::string_view file, const std::string& message, const std::string& source = {}) {
    result_.problems.push_back(line(source, file, message));
  }
  // Problems that belong to sources still being written.
  void shortfall(std::string_view file, const std::string& message, const std::string& source = {}) {
    // Partial mode changes only findings sent through here; a malformed field stays a problem in
    // either mode.
    if (options_.partial) {
      result_.notes.push_back(line(source, file, message));
    } else {
      problem(file, message, source);
    }
  }
  // A file the game's reader refuses: missing (a shortfall while sources are being written), or what the
  // game would say of it (a directory, a pipe, too large, permission denied...).
  void unreadable(std::string_view file, const std::string& source) {
    const std::filesystem::path path = dir_ / file;
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone is not called
    // missing; it goes on to the reader, whose error is reported instead.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
      shortfall(file, "missing", source);
      return;
    }
    problem(file, runtime::readBoundedFile(path.string()).error(), source);
  }

  // Where a built file came from, when the sources are at hand: the source file, with ":LINE" for a line
  // of it (line 0: the file as a whole). Empty when there is no such source.
  std::string sourceAt(const std::filesystem::path& path, int sourceLine) const {
    // The error_code overload keeps a path that cannot be examined from throwing; it then counts
    // as having no source, and the message goes out without a prefix.
    std::error_code error;
    if (sources_.empty() || !std::filesystem::is_regular_file(path, error)) return {};
    return runtime::escaped(path.string()) +
           (sourceLine > 0 ? ":" + std::to_string(sourceLine) : std::string());
  }
  std::filesystem::path questionSourcePath(const sets::TopicFile& topic) const {
    return sources_ / "questions" / (std::string(topic.stem) + ".txt");
  }
  // The source of a question's field (field 0: of the question as a whole); the file alone when the
  // source does not hold that question whole.
  std::string questionSource(const sets::TopicFile& topic, int number, int field = 0) {
    // Numbers count from 1. If the source yields 8 questions and number 9 is asked for, only the
    // file is named. A field whose line is unknown (0) falls back to the line of its question.
    const std::filesystem::path path = questionSourcePath(topic);
    const std::vector<sets::SourceQuestion>& questions = sourceQuestions(topic, path);
    if (number < 1 || number > static_cast<int>(questions.size())) return sourceAt(path, 0);
    const sets::SourceQuestion& question = questions[static_cast<std::size_t>(number - 1)];
    const int fieldLine = field == 0 ? question.line : question.lineOfField(field);
    return sourceAt(path, fieldLine != 0 ? fieldLine : question.line);
  }
  const std::vector<sets::SourceQuestion>& sourceQuestions(const sets::TopicFile& topic,
                                                           const std::filesystem::path& path) {
    // try_emplace puts an empty list in place on the first request, so added is true once per
    // topic and a source that is absent or unreadable is not tried again. The returned reference
    // stays valid when other topics are added, since std::map does not move its elements.
    auto [found, added] = sourceQuestions_.try_emplace(std::string(topic.stem));
    if (added && !sourceAt(path, 0).empty()) {
      if (const runtime::Result<std::string> content = runtime::readWholeText(path.string()))
        found->second = sets::parseQuestionSource(*content, topic).questions;
    }
    return found->second;
  }
  std::string instructionsSource(int sourceLine) const {
    return sourceAt(sources_ / kInstructionsFile, sourceLine);
  }
  std::string pictureSource(std::string_view stem) const {
    return sources_.empty() ? std::string() : sourceAt(recipeOf(sources_, stem), 0);
  }

  // A field's text in a message: a long one by its start and its length, so that a line stays a line
  // when a file holds megabytes in one field.
  static std::string quoted(const std::string& text) {
    constexpr std::size_t kShown = 20;
    std::string said = runtime::quoted(text, kShown);
    // A shortened text is recognised by the dots before its closing quote; the full byte count is
    // then added, because the shown start no longer tells how long the field was.
    if (said.ends_with("...\""))
      said += " (" + sets::counted(static_cast<long long>(text.size()), "byte") + ")";
    return said;
  }

  // Fields count from 1. A map topic has x and y between the question and the answers, so its
  // field 4 is answer 1, while in other topics field 2 is answer 1.
  static std::string fieldName(const sets::TopicFile& topic, int field) {
    if (field == 1) return "question";
    if (topic.map && field == 2) return "x";
    if (topic.map && field == 3) return "y";
    return "answer " + std::to_string(field - (topic.map ? 3 : 1));
  }

  // Looks at the file twice: line by line for the number of fields, then as one flat run of fields
  // cut into questions by count. An uneven line does not stop the second look, so later questions
  // may be reported with shifted fields.
  void checkQuestionFile(const sets::TopicFile& topic) {
    const std::string file = questionFileName(topic.stem);
    const runtime::Result<std::vector<runtime::Field>> read = sets::readGameFile(dir_ / file);
    if (!read) {
      unreadable(file, questionSource(topic, 0));
      return;
    }
    const std::vector<runtime::Field>& fields = *read;
    const int perQuestion = topic.fieldsPerQuestion();

    // One question a line is how the files are written; another count on a line shifts what follows.
    const std::vector<int> perLine = sets::fieldsPerLine(fields);
    for (std::size_t line = 0; line < perLine.size(); ++line) {
      // Only a last line with no fields is excused; an empty line further up is reported. With one
      // question a line, line n is also question n, which is how the source place is found.
      if (perLine[line] != perQuestion && !(line + 1 == perLine.size() && perLine[line] == 0)) {
        problem(file,
                "line " + std::to_string(line + 1) + ": " + sets::counted(perLine[line], "field") +
                    "; a question has " + std::to_string(perQuestion) +
                    " (a comma outside quotes, or a field too few or too many?)",
                questionSource(topic, static_cast<int>(line) + 1));
      }
    }

    // With 5 fields a question, 52 fields make 10 whole questions and 2 left over, so question 11
    // is reported as cut short with 2 of 5. The remainder is not checked further, because
    // checkQuestion() needs a full set of fields.
    const int whole = static_cast<int>(fields.size()) / perQuestion;
    const int rest = static_cast<int>(fields.size()) % perQuestion;
    if (rest != 0) {
      problem(file,
              "question " + std::to_string(whole + 1) + " is cut short: " + std::to_string(rest) + " of " +
                  std::to_string(perQuestion) + " fields",
              questionSource(topic, whole + 1));
    }
    if (const std::optional<std::string> fewer = sets::shortOfQuestions(whole, topic))
      shortfall(file, *fewer, questionSource(topic, 0));
    // Surplus questions do no harm to the game's draw, so they give a warning and not a problem.
    if (const std::optional<std::string> never = sets::neverAsked(whole, topic)) {
      result_.warnings.push_back(
          line(questionSource(topic, topic.questionCount + 1), file,
               *never + (whole == topic.questionCount + 1 ? ", so it is" : ", so they are") +
                   " checked field by field only"));
    }

    // q counts from 0 but messages count from 1. The last argument is true for the first
    // questionCount questions, and only those go through the slower reading in checkAsSource().
    for (int q = 0; q < whole; ++q) {
      const auto first = fields.begin() + static_cast<std::ptrdiff_t>(q) * perQuestion;
      // How a question would show matters only for those the game can draw; the rest cost the check
      // most of its time on a file of many thousands.
      checkQuestion(topic, file, q + 1, std::span(first, first + perQuestion), q < topic.questionCount);
    }
  }

  // Expects exactly one question's fields. Each fault is reported on its own, so one question can
  // give several lines; only the later place and source checks give up early when a field they
  // need is unusable.
  void checkQuestion(const sets::TopicFile& topic, const std::string& file, int number,
                     std::span<const runtime::Field> fields, bool asked) {
    const auto where = [&](int field) {
      return "question " + std::to_string(number) + ", field " + std::to_string(field) + " (" +
             fieldName(topic, field) + "): ";
    };
    // A problem of field f, at its source line when the source is at hand.
    const auto fieldProblem = [&](int f, const std::string& message) {
      // The source place is worked out only when a problem is really reported, so a question file
      // of a topic without a map can pass without its source being parsed.
      problem(file, where(f) + message, questionSource(topic, number, f));
    };
    int marked = 0;
    for (int f = 1; f <= static_cast<int>(fields.size()); ++f) {
      const runtime::Field& field = fields[static_cast<std::size_t>(f - 1)];
      if (field.unclosedQuote) fieldProblem(f, "the quote is not closed on its line");
      if (field.droppedText) fieldProblem(f, "text after the closing quote is lost");
      if (const std::optional<std::string> unshown = sets::unprintableByte(field.text))
        fieldProblem(f, *unshown);
      // Coordinates have had the quote and byte checks by now; length and emptiness limits are for
      // shown text, and checkPlace() judges the numbers.
      if (topic.map && (f == 2 || f == 3)) continue;
      const bool answer = f > (topic.map ? 3 : 1);
      // An answer shows from its second character on: the first is its mark.
      const std::size_t shown = answer ? (field.text.empty() ? 0 : field.text.size() - 1) : field.text.size();
      const int limit = answer ? topic.answerColumns : topic.questionColumns;
      if (shown == 0) fieldProblem(f, answer ? "the answer is empty" : "the question is empty");
      if (static_cast<int>(shown) > limit) {
        fieldProblem(f, english(sets::MessageId::TextTooLong,
                                {answer ? sets::MessageId::TheAnswer : sets::MessageId::TheQuestion,
                                 static_cast<int>(shown), limit}));
      }
      if (answer && !field.text.empty() && field.text[0] == '*') ++marked;
    }
    if (marked != 1) {
      problem(file,
              "question " + std::to_string(number) + ": " +
                  (marked == 0 ? std::string("no answer is marked \"*\"")
                               : std::to_string(marked) + " answers are marked \"*\"; exactly one is right"),
              questionSource(topic, number));
    }
    if (topic.map) checkPlace(file, number, fields, fieldProblem, questionSource(topic, number, 2));
    if (asked) checkAsSource(topic, file, number, fields);
  }

  // What a source's reader checks of a question that a built file can still get wrong: two equal
  // answers, a place under a box of the map screen, words typed backwards or with a letter in the wrong
  // form. The question is written back as its source and read by that reader, so no rule is written
  // twice; the other problems it would find are said above in the file's own terms.
  void checkAsSource(const sets::TopicFile& topic, const std::string& file, int number,
                     std::span<const runtime::Field> fields) {
    // Only these findings are passed on from the source reader. Adding one that checkQuestion() or
    // checkPlace() already reports would say the same fault twice.
    static constexpr std::array<sets::MessageId, 5> kKept = {
        sets::MessageId::EqualAnswers, sets::MessageId::PlaceHidden, sets::MessageId::WordBackwards,
        sets::MessageId::FinalLetterInside, sets::MessageId::FinalLetterMissing};
    sets::SourceQuestion question;
    question.text = hebrew::fromGameText(fields[0].text);
    std::size_t firstAnswer = 1;
    if (topic.map) {
      const std::optional<int> x = sets::integerOfField(fields[1].text);
      const std::optional<int> y = sets::integerOfField(fields[2].text);
      if (!x || !y || !sets::insideMap({*x, *y})) return;  // said above
      // A source gives a place in degrees, so the pixel is turned into the latitude and longitude
      // of its centre before the question is written back.
      const sets::LatLon centre = sets::pixelCentre({*x, *y});
      question.place = sets::Place{centre.latitude, centre.longitude};
      firstAnswer = 3;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string& answer = fields[firstAnswer + k].text;
      // This must come before the two lines below: substr(1) on an empty string throws.
      if (answer.empty()) return;  // said above
      // The first character is the mark and not part of the answer, so it is taken off the text;
      // anything but "*" is written as "-".
      question.marks[k] = answer[0] == '*' ? '*' : '-';
      question.answers[k] = hebrew::fromGameText(answer.substr(1));
    }
    // The reader sees a source holding just this question, so the file, the question number and
    // the real source place have to be added to whatever it finds.
    const sets::QuestionSource read =
        sets::parseQuestionSource(sets::formatQuestionSource({question}), topic);
    for (const sets::SetProblem& found : read.problems) {
      if (std::find(kKept.begin(), kKept.end(), found.message) == kKept.end()) continue;
      // The reader's own grading is kept: its warnings stay warnings, and the rest make the check
      // fail.
      const std::string said = line(
          questionSource(topic, number), file,
          "question " + std::to_string(number) + ": " + sets::problemText(found, sets::Language::English));
      (found.isWarning() ? result_.warnings : result_.problems).push_back(said);
    }
  }

  // Both coordinates are tested as numbers first, so each can be reported. After that the tests
  // run from coarse to fine and stop at the first failure: map rectangle, drawn land, water, then
  // the quiz's own land.
  template <typename FieldProblem>
  void checkPlace(const std::string& file, int number, std::span<const runtime::Field> fields,
                  FieldProblem fieldProblem, const std::string& placeSource) {
    const std::optional<int> x = sets::integerOfField(fields[1].text);
    const std::optional<int> y = sets::integerOfField(fields[2].text);
    if (!x) fieldProblem(2, quoted(fields[1].text) + " is not a whole number");
    if (!y) fieldProblem(3, quoted(fields[2].text) + " is not a whole number");
    if (!x || !y) return;
    const std::string placeWhere = "question " + std::to_string(number) + ", fields 2-3 (x, y): (" +
                                   std::to_string(*x) + ", " + std::to_string(*y) + ") ";
    const auto placeProblem = [&](const std::string& message) {
      problem(file, placeWhere + message, placeSource);
    };
    // The pixel lookups below rely on this test having passed.
    if (!sets::insideMap({*x, *y})) {
      placeProblem("lies off the map rectangle (" + std::to_string(sets::kMapLeft) + "," +
                   std::to_string(sets::kMapTop) + ")-(" + std::to_string(sets::kMapRight) + "," +
                   std::to_string(sets::kMapBottom) + ")");
      return;
    }
    const runtime::Result<GifInspection>& inspected = mapPicture();
    if (!inspected || !inspected->decoded) return;  // the picture's own problem is reported with the pictures
    const GifInspection& map = *inspected;
    // drawnAt() is asked first, so that at() is not called for a pixel the image does not draw.
    // The sea colour is refused here whatever the question asks, even one about a sea.
    if (!map.drawnAt(*x, *y) || map.at(*x, *y) == picgen::kSea) {
      placeProblem("lies off land: in the sea or outside the land (map colour " +
                   std::to_string(picgen::kSea) + ")");
      return;
    }
    const auto index = static_cast<std::size_t>(map.at(*x, *y));
    // Water is settled before the land range, and the return skips that range: a lake or river
    // colour need not be one of the land colours when the question asks about water.
    if (isWater(map, index)) {
      if (!isWaterQuestion(hebrew::fromGameText(fields[0].text))) {
        placeProblem("lies on water (map colour " + std::to_string(index) +
                     "), but the question does not ask about a sea, lake or river");
      }
      return;
    }
    if (map.at(*x, *y) < picgen::kLandFirst || map.at(*x, *y) > picgen::kLandLast) {
      placeProblem("lies off the land of the quiz: on a neighbouring land or a border (map colour " +
                   std::to_string(index) + ")");
    }
  }

  // A water colour is clearly blue: its blue is well above both its red and its green.
  static bool isWater(const GifInspection& map, std::size_t index) {
    // Each colour takes three bytes, so index 5 uses bytes 15 to 17. A table that is empty or too
    // short for the index counts as not water instead of being read past its end.
    if (3 * index + 2 >= map.colourTable.size()) return false;
    const int red = map.colourTable[3 * index];
    const int green = map.colourTable[3 * index + 1];
    const int blue = map.colourTable[3 * index + 2];
    // Red 40, green 100, blue 160 is water, since 160 is above 72 and above 116. With blue at 110
    // it is not, because 110 is not above 116.
    return blue > red + 32 && blue > green + 16;
  }

  // A failed read is kept as well as a good one, so the file is tried once however many map
  // questions ask. The reference points into map_ and lasts as long as the checker.
  const runtime::Result<GifInspection>& mapPicture() {
    if (!map_) map_ = inspectGif(dir_ / pictureFileName(kMapPicture.stem));
    return *map_;
  }

  // The build writes line n of the instructions from line n of their source.
  void checkInstructions() {
    const std::string file(kInstructionsFile);
    const runtime::Result<std::vector<runtime::Field>> read = sets::readGameFile(dir_ / file);
    if (!read) {
      unreadable(file, instructionsSource(0));
      return;
    }
    const std::vector<runtime::Field>& fields = *read;
    if (fields.empty())
      problem(file, "holds no text; the viewer reads at least one line", instructionsSource(0));
    // The source place is the first line beyond the limit, where the surplus starts. The loop
    // below still checks every line, including the surplus ones.
    if (static_cast<int>(fields.size()) > sets::kInstructionLines) {
      problem(file,
              english(sets::MessageId::InstructionsTooLong,
                      {static_cast<int>(fields.size()), sets::kInstructionLines}),
              instructionsSource(sets::kInstructionLines + 1));
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const runtime::Field& field = fields[i];
      const std::string where = "line " + std::to_string(i + 1) + ": ";
      const std::string source = instructionsSource(field.line);
      if (static_cast<int>(field.text.size()) > sets::kInstructionColumns) {
        problem(file,
                where + english(sets::MessageId::InstructionLineTooLong,
                                {static_cast<int>(field.text.size()), sets::kInstructionColumns}),
                source);
      }
      if (const std::optional<std::string> unshown = sets::unprintableByte(field.text))
        problem(file, where + *unshown, source);
      if (field.unclosedQuote) problem(file, where + "the quote is not closed on its line", source);
      if (field.droppedText) problem(file, where + "text after the closing quote is lost", source);
    }
  }

  void checkPictures() {
    for (const PictureFiles& picture : kPictures) {
      const std::string file = pictureFileName(picture.stem);
      const std::string source = pictureSource(picture.stem);
      const bool isMap = picture.stem == kMapPicture.stem;
      // A picture with no palette file is shown once and keeps no rectangle.
      const bool cached = !picture.paletteFile.empty();
      // This is a value and not a reference; table below points into it, so it has to live until
      // checkPalette() has returned.
      const runtime::Result<GifInspection> read = isMap ? mapPicture() : inspectGif(dir_ / file);
      // A palette file is checked whatever its picture's state; only the comparison needs the picture.
      const std::vector<std::uint8_t>* table = nullptr;
      if (!read) {
        unreadable(file, source);
      } else {
        const GifInspection& inspected = *read;
        // Refusals are reported even when the image cannot be decoded, so both kinds of fault can
        // appear for one picture.
        for (const std::string& refusal : inspected.refusals) problem(file, refusal, source);
        if (!inspected.decoded) {
          problem(file, "the image cannot be decoded: " + inspected.decoded.error(), source);
        } else {
          const ScreenRectangle& kept = picture.kept;
          if (cached && !inspected.covers(kept.left, kept.top, kept.right, kept.bottom)) {
            problem(file,
                    "the image (" + std::to_string(inspected.left) + "," + std::to_string(inspected.top) +
                        ") " + std::to_string(inspected.width) + "x" + std::to_string(inspected.height) +
                        " does not fill the rectangle (" + std::to_string(kept.left) + "," +
                        std::to_string(kept.top) + ")-(" + std::to_string(kept.right) + "," +
                        std::to_string(kept.bottom) + ") that the game keeps of " +
                        std::string(picture.shows),
                    source);
          }
          if (inspected.colourTable.empty()) {
            problem(file, "has no global colour table: the picture would show in other colours", source);
          }
          // An empty colour table is handed on too; the comparison then has nothing to go through
          // and adds no second message.
          table = &inspected.colourTable;
        }
      }
      if (cached) checkPalette(std::string(picture.paletteFile), file, table, source);
    }
  }

  // More lines than these about the values of one palette file say nothing new.
  static constexpr int kValueProblemsShown = 5;

  // table: the picture's colour table, or nothing when the picture could not be read.
  void checkPalette(const std::string& file, const std::string& picture,
                    const std::vector<std::uint8_t>* table, const std::string& source) {
    const runtime::Result<std::vector<runtime::Field>> read = sets::readGameFile(dir_ / file);
    if (!read) {
      unreadable(file, source);
      return;
    }
    static constexpr std::array<std::string_view, 3> kComponent = {"red", "green", "blue"};
    // The text ends with its bracket open, and the caller adds the closing one, with a line number
    // before it if wanted. Index 4 gives "value 5 (entry 1 green".
    const auto entry = [](std::size_t i) {
      return "value " + std::to_string(i + 1) + " (entry " + std::to_string(i / 3) + " " +
             std::string(kComponent[i % 3]);
    };
    const std::vector<runtime::Field>& fields = *read;
    if (fields.empty()) problem(file, "holds no value; the game reads at least one", source);
    // A bad value is kept as an empty slot, so that position i here still matches byte i of the
    // colour table.
    std::vector<std::optional<int>> values;
    int bad = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::optional<int> value = sets::integerOfField(fields[i].text);
      if (value && (*value < 0 || *value > 63)) value.reset();
      // The count goes up for each bad value, but only the first few get a line. With 8 bad
      // values, five are shown and the message after the loop speaks of 3 more.
      if (!value && ++bad <= kValueProblemsShown) {
        problem(file,
                entry(i) + ", line " + std::to_string(fields[i].line) + "): " + quoted(fields[i].text) +
                    " is not an intensity 0 to 63",
                source);
      }
      values.push_back(value);
    }
    if (const int more = bad - kValueProblemsShown; more > 0) {
      problem(file,
              sets::counted(more, "more value") +
                  (more == 1 ? " is not an intensity" : " are not intensities") + " 0 to 63",
              source);
    }
    if (values.size() != 768) {
      problem(file,
              sets::counted(static_cast<long long>(values.size()), "value") +
                  "; a whole palette is 768 (256 entries of red, green, blue)",
              source);
    }
    if (table == nullptr) return;
    std::size_t firstDifferent = values.size();
    int different = 0;
    // Only the length common to both is compared, so a short palette is still checked as far as it
    // goes.
    for (std::size_t i = 0; i < table->size() && i < values.size(); ++i) {
      // The table holds intensities 0 to 255 and the palette file 0 to 63, so a quarter, rounded
      // down, is expected: 255 gives 63, and 130 and 131 both give 32. Empty slots are passed
      // over, having been reported already.
      if (values[i] && *values[i] != (*table)[i] / 4) {
        if (different++ == 0) firstDifferent = i;
      }
    }
    if (different > 0) {
      // values[i] can be read below because the loop records a position only where a value is
      // present. All differences share one message, so 3 of them name the first and add "2 more
      // values differ".
      const std::size_t i = firstDifferent;
      problem(file,
              entry(i) + ") is " + std::to_string(*values[i]) + ", but " + picture +
                  "'s colour table gives " + std::to_string((*table)[i] / 4) +
                  ": the picture would change colour after its first showing" +
                  (different == 2  ? " (1 more value differs)"
                   : different > 2 ? " (" + std::to_string(different - 1) + " more values differ)"
                                   : ""),
              source);
    }
  }

  std::filesystem::path dir_;
  CheckOptions options_;
  std::filesystem::path sources_;
  CheckResult result_;
  // Empty until the map is first asked for; after that it holds either the inspection or the
  // error.
  std::optional<runtime::Result<GifInspection>> map_;
  std::map<std::string, std::vector<sets::SourceQuestion>>
      sourceQuestions_;  // by stem, read when first needed
};

}  // namespace

// Compares whole words, so "ילדים" does not count as water although it ends in the letters of
// "ים". A match needs one of the listed words, alone or with the article "ה" joined to its front.
bool isWaterQuestion(std::string_view questionUtf8) {
  static constexpr std::array<std::string_view, 6> kWaterWords = {"ים", "אגם", "כנרת", "נהר", "ירדן", "מפרץ"};
  std::string text(questionUtf8);
  for (char& c : text) {
    // Replacing single bytes cannot damage the Hebrew letters, since every byte of a multi-byte
    // UTF-8 character is 0x80 or above. It frees a word from its punctuation: "הכנרת?" becomes
    // "הכנרת".
    if (c == '?' || c == ',' || c == '.' || c == '!' || c == ':' || c == '"' || c == '\'') c = ' ';
  }
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    // "ה" takes two bytes in UTF-8, so substr(2) drops exactly that letter, and "הכנרת" is
    // compared as "כנרת". The size test leaves out a word that is the article alone.
    if (word.rfind("ה", 0) == 0 && word.size() > 2) {
      const std::string rest = word.substr(2);
      for (const std::string_view water : kWaterWords) {
        if (rest == water) return true;
      }
    }
    for (const std::string_view water : kWaterWords) {
      if (word == water) return true;
    }
  }
  return false;
}

CheckResult checkDataDirectory(const std::filesystem::path& dir, const CheckOptions& options,
                               const std::filesystem::path& sources) {
  // A path that does not exist also ends here, with one problem instead of a "missing" line for
  // every file.
  if (!std::filesystem::is_directory(dir)) {
    CheckResult result;
    result.problems.push_back(runtime::escaped(dir.string()) + ": not a directory");
    return result;
  }
  CheckResult result = Checker(dir, options, sources).run();
  // Without sources there is nothing to compare with, and the checker's findings are the whole
  // answer.
  if (sources.empty()) return result;
  BuildResult fromSources = compareWithSources(dir, sources, {options.partial});
  // Moves the strings out of the second list, which is not used again; the checker's own lines
  // stay ahead of those from the comparison.
  const auto append = [](std::vector<std::string>& to, std::vector<std::string>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  append(result.problems, fromSources.problems);
  append(result.notes, fromSources.notes);
  append(result.warnings, fromSources.warnings);
  return result;
}

}  // namespace chidon::data
