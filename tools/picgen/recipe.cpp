/*
 * Draws a picture from a text of commands, one to a line, and returns the canvas or the first
 * problem found. A line is split into words, which become the current arguments, and its first
 * word picks a handler that checks the number of values, converts them and calls the canvas. The
 * canvas with its palette and the loaded shapes last from line to line, so order matters: size
 * comes before the first use of the canvas, and shapes come before the area or path that names
 * them. A problem travels up as an exception and turns into a failed result in drawRecipe.
 */
#include "recipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <vector>

#include "chidon-data/hebrew_text.h"
#include "chidon-data/whole_file.h"
#include "map_projection.h"
#include "map_shapes.h"
#include "runtime/screen_size.h"

namespace picgen {

namespace {

// The first problem of a recipe, thrown from deep inside the drawing and caught at its top.
struct RecipeError {
  std::string message;  // "FILE:LINE: what is wrong"
};

// Splits a line into words; a word in double quotes may hold blanks.
std::optional<std::vector<std::string>> words(std::string_view line) {
  // Quoted words keep their quotes and escapes here, so later steps can tell a text from a bare
  // word. No word is empty, since even "" gives two characters.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      // Inside quotes, \" stands for a double quote and \\ for a backslash.
      std::size_t end = i + 1;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      // A backslash moves end on by two, so one at the end of the line takes it past the size;
      // hence >= and not ==.
      if (end >= line.size()) return std::nullopt;
      out.emplace_back(line.substr(i, end - i + 1));
      i = end + 1;
      continue;
    }
    // A quote inside a bare word has no special meaning: ab"c d gives the words ab"c and d.
    const std::size_t end = line.find_first_of(" \t", i);
    out.emplace_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    i = end == std::string_view::npos ? line.size() : end;
  }
  return out;
}

// The state of one drawing. draw moves the canvas out when it is done, so an object serves for one
// text.
class Recipe {
 public:
  explicit Recipe(const std::filesystem::path& path) : path_(path) {}

  Canvas draw(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
      // Counted before blank and comment lines are skipped, so that messages give the line's
      // number in the file, from 1.
      ++lineNumber_;
      // getline cuts at LF alone; the CR of a CR LF file would stick to the last word and spoil a
      // number there.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t start = line.find_first_not_of(" \t");
      // A # opens a comment only as the first character after the blanks, because colours such as
      // #ff8000 begin with it too.
      if (start == std::string::npos || line[start] == '#') continue;
      const std::optional<std::vector<std::string>> parsed = words(line);
      if (!parsed) fail("a quoted text is not closed");
      args_ = *parsed;
      command();
    }
    // A recipe that never touches the canvas still gives one, of the screen's size.
    return canvas_ ? std::move(*canvas_) : Canvas(runtime::kScreenWidth, runtime::kScreenHeight);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw RecipeError{path_.string() + ":" + std::to_string(lineNumber_) + ": " + message};
  }

  // The command's own name is not counted. Handlers check this before they read values, because
  // args_.at on a missing one throws std::out_of_range, which drawRecipe does not catch.
  void arity(std::size_t count, bool orMore = false) const {
    const std::size_t given = args_.size() - 1;
    if (given == count || (orMore && given > count)) return;
    fail(args_[0] + " takes " + (orMore ? "at least " : "") + std::to_string(count) + " values, not " +
         std::to_string(given));
  }

  double numberOf(const std::string& word) const {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use: end still at the start means nothing was
    // read, and anything left over, as in 12px, is refused too. The bound of 1e5 also lets
    // integerOf cast to int without overflow.
    if (end == word.c_str() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e5) {
      fail("\"" + word + "\" is not a number");
    }
    return value;
  }
  // Goes by the value and not the spelling: 3.0 and 1e3 pass, 3.5 does not.
  int integerOf(const std::string& word) const {
    const double value = numberOf(word);
    if (value != std::floor(value)) fail("\"" + word + "\" is not a whole number");
    return static_cast<int>(value);
  }
  int indexOf(const std::string& word) const {
    const int value = integerOf(word);
    if (value < 0 || value > 255) fail("colour " + word + " is not a palette index 0 to 255");
    return value;
  }
  double number(std::size_t i) const { return numberOf(args_.at(i)); }
  int integer(std::size_t i) const { return integerOf(args_.at(i)); }
  int index(std::size_t i) const { return indexOf(args_.at(i)); }
  // "-" for none.
  int optionalIndex(std::size_t i) const { return args_.at(i) == "-" ? -1 : index(i); }
  // One index or a range: 7 gives {7, 7} and 16..31 gives {16, 31}. The order of the two ends is
  // not checked, and a missing end fails as an empty number.
  Paint paint(std::size_t i) const {
    const std::string& word = args_.at(i);
    const std::size_t dots = word.find("..");
    if (dots == std::string::npos) return {index(i), index(i)};
    return {indexOf(word.substr(0, dots)), indexOf(word.substr(dots + 2))};
  }
  Rgb rgb(std::size_t i) const {
    const std::string& word = args_.at(i);
    if (word.size() != 7 || word[0] != '#' ||
        word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      fail("\"" + word + "\" is not a colour #rrggbb");
    }
    // The check above leaves exactly six hex digits, so stoul cannot throw. Each cast keeps the
    // low 8 bits: 1a2b3c shifted by 8 is 1a2b, which leaves 2b for green.
    const unsigned long value = std::stoul(word.substr(1), nullptr, 16);
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
  }
  std::string quoted(std::size_t i) const {
    const std::string& word = args_.at(i);
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
      fail("a text is written in double quotes");
    std::string text;
    for (std::size_t k = 1; k + 1 < word.size(); ++k) {
      // words stepped over escapes in pairs, so a backslash here has a character after it before
      // the closing quote, and the step stays inside the word.
      if (word[k] == '\\') ++k;
      text += word[k];
    }
    return text;
  }
  std::string gameText(std::size_t i) const {
    std::string error;
    const std::optional<std::string> text = hebrew::toGameText(quoted(i), error);
    if (!text) fail("the text " + error);
    return *text;
  }
  Point point(std::size_t i) const { return {number(i), number(i + 1)}; }

  // Made on first use, so that size can still choose other measures before that. Setting a palette
  // colour counts as a use.
  Canvas& canvas() {
    if (!canvas_) canvas_.emplace(runtime::kScreenWidth, runtime::kScreenHeight);
    return *canvas_;
  }

  // A name with ~ in front gives the same points in the opposite order, so that a border can be
  // walked either way. The stored shape stays in degrees and is projected anew at each call.
  std::vector<Point> outline(std::string_view name) const {
    const bool reversed = !name.empty() && name[0] == '~';
    const auto found = shapes_.find(reversed ? name.substr(1) : name);
    if (found == shapes_.end())
      fail("no shape called \"" + std::string(name) + "\" (load it with shapes FILE)");
    std::vector<Point> points;
    for (const GeoPoint& p : found->second) {
      const mapprojection::PlanePoint plane = mapprojection::toPlane(p.latitude, p.longitude);
      points.push_back({plane.x, plane.y});
    }
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
  }

  // 2x3 gives sx 2 and sy 3; a plain 2 gives both the same value.
  void scale(std::size_t i, double& sx, double& sy) const {
    const std::string& word = args_.at(i);
    const std::size_t by = word.find('x');
    sx = numberOf(by == std::string::npos ? word : word.substr(0, by));
    sy = numberOf(by == std::string::npos ? word : word.substr(by + 1));
    if (sx <= 0 || sy <= 0 || sx > 20 || sy > 20) fail("a text scale lies between 0 and 20");
  }

  // Points round an ellipse: count of them, the first at start degrees, clockwise.
  std::vector<Point> round(Point centre, double rx, double ry, int count, double start) const {
    if (count <= 0 || count > 360) fail("a count of 1 to 360");
    std::vector<Point> points;
    for (int k = 0; k < count; ++k) {
      // With count 4 and start 0 the angles are 0, 90, 180 and 270. Rows grow downwards, so rising
      // angles run clockwise and a start of -90 puts the first point at the top. 360.0 keeps the
      // division from cutting off fractions when count does not divide 360.
      const double a = (start + 360.0 * k / count) * std::numbers::pi / 180;
      points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
  }

  void command() {
    const std::string& name = args_[0];
    // Built once and shared by the recipes; a new command needs a handler without parameters,
    // which reads args_, and an entry here.
    static const std::map<std::string, void (Recipe::*)(), std::less<>> kCommands = {
        {"size", &Recipe::size},       {"colour", &Recipe::colour},     {"ramp", &Recipe::ramp},
        {"fill", &Recipe::fill},       {"clip", &Recipe::clip},         {"unclip", &Recipe::unclip},
        {"rect", &Recipe::rect},       {"frame", &Recipe::frame},       {"line", &Recipe::line},
        {"polygon", &Recipe::polygon}, {"ellipse", &Recipe::ellipse},   {"ring", &Recipe::ring},
        {"wheel", &Recipe::wheel},     {"spokes", &Recipe::spokes},     {"pegs", &Recipe::pegs},
        {"stars", &Recipe::stars},     {"edge", &Recipe::edge},         {"text", &Recipe::bigText},
        {"small", &Recipe::smallText}, {"ringtext", &Recipe::ringText}, {"shapes", &Recipe::loadShapes},
        {"area", &Recipe::area},       {"path", &Recipe::path},
    };
    const auto found = kCommands.find(name);
    if (found == kCommands.end()) fail("unknown command \"" + name + "\"");
    (this->*found->second)();
  }

  void size() {
    arity(2);
    // A new canvas would throw away the palette and the pixels set so far, so a second size fails
    // as well.
    if (canvas_) fail("size comes before anything is drawn");
    const int width = integer(1), height = integer(2);
    if (width < 1 || height < 1 || width > 4096 || height > 4096) fail("a size of 1 to 4096 pixels");
    canvas_.emplace(width, height);
  }
  void colour() {
    arity(2);
    canvas().palette()[static_cast<std::size_t>(index(1))] = rgb(2);
  }
  void ramp() {
    arity(4);
    const int first = index(1), last = index(2);
    const Rgb from = rgb(3), to = rgb(4);
    // Both ends are included; a last index below the first changes nothing.
    for (int i = first; i <= last; ++i) {
      // A ramp of one entry takes the first colour and avoids 0 / 0. From index 10 to 14 with red
      // 0 to 255, entry 11 has t 0.25 and red 63.75, rounded to 64.
      const double t = last == first ? 0 : static_cast<double>(i - first) / (last - first);
      const auto mix = [t](int a, int b) { return static_cast<std::uint8_t>(std::lround(a + t * (b - a))); };
      canvas().palette()[static_cast<std::size_t>(i)] = {mix(from.red, to.red), mix(from.green, to.green),
                                                         mix(from.blue, to.blue)};
    }
  }
  void fill() {
    arity(1);
    canvas().fill(paint(1));
  }
  void clip() {
    arity(4);
    canvas().clip(integer(1), integer(2), integer(3), integer(4));
  }
  void unclip() {
    arity(0);
    canvas().unclip();
  }
  void rect() {
    arity(5);
    canvas().rect(integer(1), integer(2), integer(3), integer(4), paint(5));
  }
  void frame() {
    arity(5);
    canvas().frame(integer(1), integer(2), integer(3), integer(4), index(5));
  }
  void line() {
    // Five values or six: any count but five must pass as six. Without the sixth, 1 is used.
    if (args_.size() != 6) arity(6);
    canvas().line(point(1), point(3), index(5), args_.size() == 7 ? number(6) : 1);
  }
  void polygon() {
    // A paint and at least three points. With the command's name counted in, whole pairs make the
    // number of words even: 2 + 2 * 3 = 8.
    arity(7, true);
    if (args_.size() % 2 != 0) fail("a polygon's points come in pairs");
    std::vector<Point> points;
    for (std::size_t i = 2; i < args_.size(); i += 2) points.push_back(point(i));
    canvas().polygon(points, paint(1));
  }
  void ellipse() {
    arity(5);
    canvas().ellipse(point(1), number(3), number(4), paint(5));
  }
  void ring() {
    arity(6);
    canvas().ring(point(1), number(3), number(4), number(5), paint(6));
  }
  void wheel() {
    arity(7, true);
    std::vector<int> colours;
    // The colours are the seventh value and whatever follows it, so there is at least one.
    for (std::size_t i = 7; i < args_.size(); ++i) colours.push_back(index(i));
    canvas().wheel(point(1), number(3), number(4), integer(5), number(6), colours);
  }
  void spokes() {
    // Seven values, or eight when the last one replaces the default of 1; the name makes that nine
    // words.
    if (args_.size() != 9) arity(7);
    const Point centre = point(1);
    for (const Point& end : round(centre, number(3), number(4), integer(5), number(6))) {
      canvas().line(centre, end, index(7), args_.size() == 9 ? number(8) : 1);
    }
  }
  void pegs() {
    arity(8);
    for (const Point& p : round(point(1), number(3), number(4), integer(5), number(6))) {
      canvas().ellipse(p, number(7), number(7), paint(8));
    }
  }
  void stars() {
    arity(7);
    const Paint colours = paint(7);
    // The cast wraps a negative first value: -1 becomes 4294967295.
    canvas().stars(static_cast<std::uint32_t>(integer(1)), integer(2), integer(3), integer(4), integer(5),
                   integer(6), colours.first, colours.last);
  }
  void edge() {
    arity(3);
    const Paint near = paint(2);
    canvas().edge(index(1), near.first, near.last, index(3));
  }
  // The shared body of text and small, which differ only in the flag. The fifth and sixth values
  // may be "-", passed on as -1.
  void anyText(bool small) {
    arity(7);
    double sx = 1, sy = 1;
    scale(3, sx, sy);
    canvas().text(gameText(7), small, number(1), number(2), sx, sy, paint(4), optionalIndex(5),
                  optionalIndex(6), 2, 2);
  }
  void bigText() { anyText(false); }
  void smallText() { anyText(true); }
  void ringText() {
    arity(9);
    const std::string text = gameText(9);
    // The whole text is drawn again at each point; its letters are not spread round the ellipse.
    for (const Point& p : round(point(1), number(3), number(4), integer(5), number(6))) {
      canvas().text(text, true, p.x, p.y - 4, 1, 1, paint(7), -1, optionalIndex(8), 1, 1);
    }
  }
  void loadShapes() {
    arity(1);
    // A relative name starts from the recipe's folder and not the working directory; an absolute
    // one replaces that folder.
    const std::filesystem::path file = path_.parent_path() / quotedOrWord(1);
    const runtime::Result<std::string> text = datatools::readWholeFile(file);
    if (!text) fail("cannot read " + file.string());
    const runtime::Result<void> read = readShapes(*text, shapes_);
    if (!read) fail(file.string() + ":" + read.error());
  }
  // front() needs a word that is not empty, which words guarantees.
  std::string quotedOrWord(std::size_t i) const {
    return args_.at(i).front() == '"' ? quoted(i) : args_.at(i);
  }
  void area() {
    arity(2, true);
    std::vector<Point> points;
    for (std::size_t i = 2; i < args_.size(); ++i) {
      // The outlines are joined end to end into one polygon, so their order and direction matter:
      // area 5 a ~b goes along a and comes back along b.
      const std::vector<Point> part = outline(args_[i]);
      points.insert(points.end(), part.begin(), part.end());
    }
    canvas().polygon(points, paint(1));
  }
  void path() {
    // Two values or four, never three: the last two are given together, or 1 and 0 stand in for
    // them.
    if (args_.size() != 5) arity(2);
    canvas().path(outline(args_[2]), index(1), args_.size() == 5 ? integer(3) : 1,
                  args_.size() == 5 ? integer(4) : 0);
  }

  // Used for the messages and to find shape files; the recipe itself is not read through it.
  std::filesystem::path path_;
  int lineNumber_ = 0;
  std::vector<std::string> args_;
  std::optional<Canvas> canvas_;
  Shapes shapes_;
};

}  // namespace

runtime::Result<Canvas> drawRecipe(std::string_view text, const std::filesystem::path& recipePath) {
  try {
    // Only a RecipeError becomes a failed result; other exceptions pass through to the caller.
    return Recipe(recipePath).draw(text);
  } catch (const RecipeError& error) {
    return runtime::fail(error.message);
  }
}

runtime::Result<Canvas> drawRecipeFile(const std::filesystem::path& recipePath) {
  const runtime::Result<std::string> text = datatools::readWholeFile(recipePath);
  if (!text) return runtime::fail(text.error());
  return drawRecipe(*text, recipePath);
}

}  // namespace picgen
