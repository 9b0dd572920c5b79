/*
 * Runs a recipe, a text of one drawing command per line, and gives back the finished canvas. Each
 * line is split into words, named values are put in, and the first word picks a method that checks
 * the number of values, parses them and calls the matching Canvas operation. Parsers return a
 * Result instead of throwing, and the first failure ends the run, with the file and line put in
 * front. The canvas, the loaded shapes and the current words are shared by the commands, so shapes
 * must be loaded before they are used and a size must precede any drawing.
 */
#include "picgen/recipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <vector>

#include "files/data_files.h"
#include "hebrew/hebrew_text.h"
#include "picgen/map_colours.h"
#include "picgen/map_shapes.h"
#include "runtime/files.h"
#include "runtime/output/quote.h"
#include "runtime/screen_size.h"
#include "sets/map_projection.h"

namespace chidon::picgen {

namespace {

using runtime::fail;
using runtime::Failure;
using runtime::Result;

// The first failure among a command's values, read before anything is drawn with them.
template <typename... Values>
std::optional<Failure> firstFailure(const Values&... values) {
  std::optional<Failure> first;
  const auto note = [&first](const auto& value) {
    if (!first && !value) first = fail(value.error());
  };
  (note(values), ...);
  // The fold runs from left to right, so of several bad values the first one passed is reported.
  return first;
}

// Splits a line into words; a word in double quotes may hold blanks.
std::optional<std::vector<std::string>> words(std::string_view line) {
  // Quoted words keep their quotes and backslashes, so that later steps can tell a text from a
  // plain word; quoted() removes them. The result is empty when a quote is not closed.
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
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2U : 1U;
      // Stepping over a backslash and its follower can land beyond the end of the line, hence the
      // comparison with >=.
      if (end >= line.size()) return std::nullopt;
      out.emplace_back(line.substr(i, end - i + 1));
      i = end + 1;
      continue;
    }
    // A quote in the middle of a plain word is an ordinary character; only one at its start opens
    // a text.
    const std::size_t end = line.find_first_of(" \t", i);
    out.emplace_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    i = end == std::string_view::npos ? line.size() : end;
  }
  return out;
}

using Words = std::vector<std::string>;

// The values a recipe names rather than writes again, taken from where the game and chidon-data hold
// them: the map rectangle (files/data_files.h) and the map's colours of the sea and of the land of
// the quiz (map_colours.h).
const std::map<std::string, Words, std::less<>>& namedValues() {
  // Held as words, not numbers, because they take the place of words in the command and are parsed
  // like any others.
  static const std::map<std::string, Words, std::less<>> kValues = {
      {"$map",
       {std::to_string(kMapRectangle.left), std::to_string(kMapRectangle.top),
        std::to_string(kMapRectangle.right), std::to_string(kMapRectangle.bottom)}},
      {"$sea", {std::to_string(picgen::kSea)}},
      {"$land-first", {std::to_string(picgen::kLandFirst)}},
      {"$land-last", {std::to_string(picgen::kLandLast)}},
  };
  return kValues;
}

Result<Words> valueOf(std::string_view name) {
  const auto found = namedValues().find(name);
  if (found != namedValues().end()) return found->second;
  // The failure lists the known names, straight from the table, so a new entry shows up there by
  // itself.
  std::string names;
  for (const auto& [known, value] : namedValues()) names += (names.empty() ? "" : ", ") + known;
  return fail("no value called \"" + std::string(name) + "\" (the named values are " + names + ")");
}

// The words with each named value put in: $map is four words, and either end of a colour range may be
// a name of one value ($land-first..$land-last). Words without a "$" (a file name "../map/land.txt"
// among them) and texts in quotes are left as they are.
Result<Words> withNamedValues(const Words& words) {
  Words out;
  for (const std::string& word : words) {
    // front() is safe to call on each word, since words() never yields an empty one.
    if (word.front() == '"') {
      out.push_back(word);
      continue;
    }
    if (word.find('$') == std::string::npos) {
      out.push_back(word);
      continue;
    }
    const std::size_t dots = word.find("..");
    if (dots == std::string::npos) {
      // Without a range the whole word must be a known name, so a name with something attached to
      // it fails.
      const Result<Words> value = valueOf(word);
      if (!value) return fail(value.error());
      out.insert(out.end(), value->begin(), value->end());
      continue;
    }
    std::string range;
    // Each end is replaced on its own: "$land-first..$land-last" becomes "64..127", and
    // "$land-first..90" becomes "64..90".
    for (const std::string& end : {word.substr(0, dots), word.substr(dots + 2)}) {
      Result<Words> value = end.empty() || end.front() != '$' ? Result<Words>(Words{end}) : valueOf(end);
      if (!value) return fail(value.error());
      // This stops $map, which is four words, from being the end of a range.
      if (value->size() != 1) return fail(end + " is not one value, as the end of a range must be");
      range += (range.empty() ? "" : "..") + value->front();
    }
    out.push_back(range);
  }
  return out;
}

// Factors on the font's own size, across and down.
struct Scale {
  double x = 1;
  double y = 1;
};

// The bounds of what a recipe may ask, far beyond any picture of the screen: so that no line of it can
// cost more than the pixels it draws, nor overflow what draws them.
constexpr double kLargestNumber = 1e5;
constexpr std::size_t kLongestText = 1000;  // bytes of one text, as UTF-8

// One run over one recipe. draw() moves the canvas out and lineNumber_ is not reset, so an object
// serves for a single call.
class Recipe {
 public:
  explicit Recipe(const std::filesystem::path& path) : path_(path) {}

  // The picture, or the first problem as "FILE:LINE: what is wrong".
  Result<Canvas> draw(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
      ++lineNumber_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t start = line.find_first_not_of(" \t");
      // Blank and comment lines stop here but have been counted. What goes on holds at least one
      // word, which command() and arity() rely on when they read args_[0].
      if (start == std::string::npos || line[start] == '#') continue;
      const auto problem = [&](const std::string& message) {
        return fail(runtime::escaped(path_.string()) + ":" + std::to_string(lineNumber_) + ": " + message);
      };
      const std::optional<Words> parsed = words(line);
      if (!parsed) return problem("a quoted text is not closed");
      Result<Words> named = withNamedValues(*parsed);
      if (!named) return problem(named.error());
      args_ = std::move(*named);
      // command() reads args_, so the words must be in place before the call.
      if (const Result<void> drawn = command(); !drawn) return problem(drawn.error());
    }
    // A recipe that never touched the canvas still gives a picture: an empty one of the screen's
    // size.
    return canvas_ ? std::move(*canvas_) : Canvas(runtime::kScreenWidth, runtime::kScreenHeight);
  }

 private:
  Result<void> arity(std::size_t count, bool orMore = false) const {
    // The command's name is args_[0] and is not counted, so value i of a command is args_[i].
    const std::size_t given = args_.size() - 1;
    if (given == count || (orMore && given > count)) return {};
    return fail(args_[0] + " takes " + (orMore ? "at least " : "") + std::to_string(count) + " values, not " +
                std::to_string(given));
  }

  // The whole word must be a number: "12px" leaves something after the digits and fails.
  static Result<double> numberOf(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || std::isnan(value))
      return fail("\"" + word + "\" is not a number");
    // strtod also accepts words such as "inf", and this bound turns them away.
    if (!(std::fabs(value) <= kLargestNumber)) {
      return fail("\"" + word + "\" is too large: a recipe's numbers lie between -" +
                  std::to_string(static_cast<int>(kLargestNumber)) + " and " +
                  std::to_string(static_cast<int>(kLargestNumber)));
    }
    return value;
  }
  // Goes through numberOf, so "1e3" is a valid 1000 while "2.5" is refused. The bound checked
  // there makes the conversion to int safe.
  static Result<int> integerOf(const std::string& word) {
    const Result<double> value = numberOf(word);
    if (!value) return fail(value.error());
    if (*value != std::floor(*value)) return fail("\"" + word + "\" is not a whole number");
    return static_cast<int>(*value);
  }
  static Result<int> indexOf(const std::string& word) {
    Result<int> value = integerOf(word);
    if (value && (*value < 0 || *value > 255))
      return fail("colour " + word + " is not a palette index 0 to 255");
    return value;
  }
  Result<double> number(std::size_t i) const { return numberOf(args_.at(i)); }
  Result<int> integer(std::size_t i) const { return integerOf(args_.at(i)); }
  Result<int> index(std::size_t i) const { return indexOf(args_.at(i)); }
  // "-" for none.
  Result<int> optionalIndex(std::size_t i) const { return args_.at(i) == "-" ? Result<int>(-1) : index(i); }
  Result<Paint> paint(std::size_t i) const {
    // "64..127" is a run and "64" a flat colour with both ends the same. The ends may fall as well
    // as rise, which turns the shading over.
    const std::string& word = args_.at(i);
    const std::size_t dots = word.find("..");
    const Result<int> first = indexOf(dots == std::string::npos ? word : word.substr(0, dots));
    const Result<int> last = dots == std::string::npos ? first : indexOf(word.substr(dots + 2));
    if (const std::optional<Failure> failure = firstFailure(first, last)) return *failure;
    return Paint{*first, *last};
  }
  Result<Rgb> rgb(std::size_t i) const {
    const std::string& word = args_.at(i);
    // With the length and digits checked here, stoul below can neither throw nor meet a sign.
    if (word.size() != 7 || word[0] != '#' ||
        word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      return fail("\"" + word + "\" is not a colour #rrggbb");
    }
    const unsigned long value = std::stoul(word.substr(1), nullptr, 16);
    // The casts keep the low byte of each shift: for #12ab34, a shift by 8 leaves 0x12ab, of which
    // green takes 0xab.
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
  }
  Result<std::string> quoted(std::size_t i) const {
    const std::string& word = args_.at(i);
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
      return fail("a text is written in double quotes");
    std::string text;
    for (std::size_t k = 1; k + 1 < word.size(); ++k) {
      if (word[k] == '\\') ++k;
      text += word[k];
    }
    return text;
  }
  Result<std::string> gameText(std::size_t i) const {
    Result<std::string> utf8 = quoted(i);
    if (!utf8) return utf8;
    // Measured on the UTF-8 bytes, before the conversion, so an overlong text is refused without
    // converting it.
    if (utf8->size() > kLongestText) {
      return fail("the text is " + std::to_string(utf8->size()) + " bytes long; a text holds at most " +
                  std::to_string(kLongestText));
    }
    Result<std::string> text = hebrew::toGameText(*utf8);
    if (!text) return fail("the text " + text.error());
    return text;
  }
  // Takes two arguments, i and i + 1.
  Result<Point> point(std::size_t i) const {
    const Result<double> x = number(i), y = number(i + 1);
    if (const std::optional<Failure> failure = firstFailure(x, y)) return *failure;
    return Point{*x, *y};
  }

  Canvas& canvas() {
    // Made on first use at the screen's size. From then on the size command fails, so even setting
    // a palette entry settles the size.
    if (!canvas_) canvas_.emplace(runtime::kScreenWidth, runtime::kScreenHeight);
    return *canvas_;
  }

  Result<std::vector<Point>> outline(std::string_view name) const {
    // A leading "~" walks the shape backwards, so that area can join pieces into one outline
    // whichever way each of them was recorded.
    const bool reversed = !name.empty() && name[0] == '~';
    const auto found = shapes_.find(reversed ? name.substr(1) : name);
    if (found == shapes_.end())
      return fail("no shape called \"" + std::string(name) + "\" (load it with shapes FILE)");
    std::vector<Point> points;
    for (const GeoPoint& p : found->second) {
      // The projected points are used as canvas coordinates without further shift or scaling.
      const sets::PlanePoint plane = sets::toPlane(p.latitude, p.longitude);
      points.push_back({plane.x, plane.y});
    }
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
  }

  Result<Scale> scale(std::size_t i) const {
    // "2" scales both ways alike, and "1.5x2" gives the width factor first and then the height.
    const std::string& word = args_.at(i);
    const std::size_t by = word.find('x');
    const Result<double> x = numberOf(by == std::string::npos ? word : word.substr(0, by));
    const Result<double> y = numberOf(by == std::string::npos ? word : word.substr(by + 1));
    if (const std::optional<Failure> failure = firstFailure(x, y)) return *failure;
    // Zero is refused because Canvas::text divides by the scale.
    if (*x <= 0 || *y <= 0 || *x > 20 || *y > 20) return fail("a text scale lies between 0 and 20");
    return Scale{*x, *y};
  }

  // Points round an ellipse (centre, radii), count of them from arguments i to i + 4, the first at start
  // degrees, clockwise.
  Result<std::vector<Point>> round(std::size_t i) const {
    // Six arguments in all are read, i to i + 5, so callers take their own values from i + 6 on.
    const Result<Point> centre = point(i);
    const Result<double> rx = number(i + 2), ry = number(i + 3);
    const Result<int> count = integer(i + 4);
    const Result<double> start = number(i + 5);
    // Checked before any value is used, as reading a failed Result below would not be valid.
    if (const std::optional<Failure> failure = firstFailure(centre, rx, ry, count, start)) return *failure;
    if (*count <= 0 || *count > 360) return fail("a count of 1 to 360");
    std::vector<Point> points;
    for (int k = 0; k < *count; ++k) {
      // Four points from -90 degrees lie at -90, 0, 90 and 180: top, right, bottom and left,
      // because y grows downwards.
      const double a = (*start + 360.0 * k / *count) * std::numbers::pi / 180;
      points.push_back({centre->x + *rx * std::cos(a), centre->y + *ry * std::sin(a)});
    }
    return points;
  }

  Result<void> command() {
    const std::string& name = args_[0];
    // Built once and shared by all recipes. A new command needs an entry here and a method that
    // reads its values from args_.
    static const std::map<std::string, Result<void> (Recipe::*)(), std::less<>> kCommands = {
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
    if (found == kCommands.end()) return fail("unknown command \"" + name + "\"");
    // The methods check the number of values before reading them, because args_.at() throws on a
    // missing one and nothing here catches that.
    return (this->*found->second)();
  }

  // Four corners: x1 y1 x2 y2 from argument i on.
  struct Corners {
    // Kept in the order written; Canvas sorts them itself for clip, rect and frame.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  Result<Corners> corners(std::size_t i) const {
    const Result<int> x1 = integer(i), y1 = integer(i + 1), x2 = integer(i + 2), y2 = integer(i + 3);
    if (const std::optional<Failure> failure = firstFailure(x1, y1, x2, y2)) return *failure;
    return Corners{*x1, *y1, *x2, *y2};
  }

  Result<void> size() {
    if (Result<void> given = arity(2); !given) return given;
    // An existing canvas cannot be resized without losing what it holds, its palette included.
    if (canvas_) return fail("size comes before anything is drawn");
    const Result<int> width = integer(1), height = integer(2);
    if (const std::optional<Failure> failure = firstFailure(width, height)) return *failure;
    // Checked before the canvas allocates a byte for each pixel.
    if (*width < 1 || *height < 1 || *width > 4096 || *height > 4096)
      return fail("a size of 1 to 4096 pixels");
    canvas_.emplace(*width, *height);
    return {};
  }
  Result<void> colour() {
    if (Result<void> given = arity(2); !given) return given;
    const Result<int> entry = index(1);
    const Result<Rgb> value = rgb(2);
    if (const std::optional<Failure> failure = firstFailure(entry, value)) return *failure;
    canvas().palette()[static_cast<std::size_t>(*entry)] = *value;
    return {};
  }
  Result<void> ramp() {
    if (Result<void> given = arity(4); !given) return given;
    const Result<int> first = index(1), last = index(2);
    const Result<Rgb> from = rgb(3), to = rgb(4);
    if (const std::optional<Failure> failure = firstFailure(first, last, from, to)) return *failure;
    // With entries 10 to 14 and a red from 0 to 100, entry 12 has t = 0.5 and gets 50. Both ends
    // get their exact colours. If first lies above last, the loop does not run and no entry
    // changes.
    for (int i = *first; i <= *last; ++i) {
      // A ramp of a single entry takes the from colour, where the division would be by zero.
      const double t = *last == *first ? 0 : static_cast<double>(i - *first) / (*last - *first);
      const auto mix = [t](int a, int b) { return static_cast<std::uint8_t>(std::lround(a + t * (b - a))); };
      canvas().palette()[static_cast<std::size_t>(i)] = {mix(from->red, to->red), mix(from->green, to->green),
                                                         mix(from->blue, to->blue)};
    }
    return {};
  }
  Result<void> fill() {
    if (Result<void> given = arity(1); !given) return given;
    const Result<Paint> colours = paint(1);
    if (!colours) return fail(colours.error());
    canvas().fill(*colours);
    return {};
  }
  Result<void> clip() {
    if (Result<void> given = arity(4); !given) return given;
    const Result<Corners> box = corners(1);
    if (!box) return fail(box.error());
    // Replaces the clip before it instead of narrowing it, and holds for the commands that follow
    // until the next clip or unclip.
    canvas().clip(box->x1, box->y1, box->x2, box->y2);
    return {};
  }
  Result<void> unclip() {
    if (Result<void> given = arity(0); !given) return given;
    canvas().unclip();
    return {};
  }
  Result<void> rect() {
    if (Result<void> given = arity(5); !given) return given;
    const Result<Corners> box = corners(1);
    const Result<Paint> colours = paint(5);
    if (const std::optional<Failure> failure = firstFailure(box, colours)) return *failure;
    canvas().rect(box->x1, box->y1, box->x2, box->y2, *colours);
    return {};
  }
  Result<void> frame() {
    if (Result<void> given = arity(5); !given) return given;
    const Result<Corners> box = corners(1);
    const Result<int> colour = index(5);
    if (const std::optional<Failure> failure = firstFailure(box, colour)) return *failure;
    canvas().frame(box->x1, box->y1, box->x2, box->y2, *colour);
    return {};
  }
  Result<void> line() {
    // The width is optional: five values or six.
    if (const std::size_t given = args_.size() - 1; given != 5 && given != 6) {
      return fail("line takes 5 or 6 values, not " + std::to_string(given));
    }
    const Result<Point> from = point(1), to = point(3);
    const Result<int> colour = index(5);
    // Seven words are the name and six values; with five values the line is one pixel wide and
    // goes through Canvas::path.
    const Result<double> width = args_.size() == 7 ? number(6) : Result<double>(1.0);
    if (const std::optional<Failure> failure = firstFailure(from, to, colour, width)) return *failure;
    canvas().line(*from, *to, *colour, *width);
    return {};
  }
  Result<void> polygon() {
    // The least is the colours and three points, below which Canvas::polygon draws nothing.
    if (Result<void> given = arity(7, true); !given) return given;
    // The name and the colours make two words, so whole pairs leave an even count: three points
    // give 8 words.
    if (args_.size() % 2 != 0) return fail("a polygon's points come in pairs");
    const Result<Paint> colours = paint(1);
    if (!colours) return fail(colours.error());
    std::vector<Point> points;
    for (std::size_t i = 2; i < args_.size(); i += 2) {
      const Result<Point> p = point(i);
      if (!p) return fail(p.error());
      points.push_back(*p);
    }
    canvas().polygon(points, *colours);
    return {};
  }
  Result<void> ellipse() {
    if (Result<void> given = arity(5); !given) return given;
    const Result<Point> centre = point(1);
    const Result<double> rx = number(3), ry = number(4);
    const Result<Paint> colours = paint(5);
    if (const std::optional<Failure> failure = firstFailure(centre, rx, ry, colours)) return *failure;
    canvas().ellipse(*centre, *rx, *ry, *colours);
    return {};
  }
  Result<void> ring() {
    if (Result<void> given = arity(6); !given) return given;
    const Result<Point> centre = point(1);
    const Result<double> rx = number(3), ry = number(4), width = number(5);
    const Result<Paint> colours = paint(6);
    if (const std::optional<Failure> failure = firstFailure(centre, rx, ry, width, colours)) return *failure;
    canvas().ring(*centre, *rx, *ry, *width, *colours);
    return {};
  }
  Result<void> wheel() {
    if (Result<void> given = arity(7, true); !given) return given;
    const Result<Point> centre = point(1);
    // The start angle is value 6, after the number of segments in value 5, though it is read first
    // here.
    const Result<double> rx = number(3), ry = number(4), start = number(6);
    const Result<int> segments = integer(5);
    if (const std::optional<Failure> failure = firstFailure(centre, rx, ry, segments, start)) return *failure;
    // The colours are all the values from 7 on, and there may be fewer of them than segments, as
    // Canvas::wheel starts over at the end of the list.
    std::vector<int> colours;
    for (std::size_t i = 7; i < args_.size(); ++i) {
      const Result<int> colour = index(i);
      if (!colour) return fail(colour.error());
      colours.push_back(*colour);
    }
    canvas().wheel(*centre, *rx, *ry, *segments, *start, colours);
    return {};
  }
  Result<void> spokes() {
    // Nine words include the optional width. For any other count, arity() decides and words the
    // failure, which then names 7 values.
    if (args_.size() != 9) {
      if (Result<void> given = arity(7); !given) return given;
    }
    // The same two arguments that round() starts with: the spokes run from this centre to the
    // points round it.
    const Result<Point> centre = point(1);
    const Result<std::vector<Point>> ends = round(1);
    const Result<int> colour = index(7);
    const Result<double> width = args_.size() == 9 ? number(8) : Result<double>(1.0);
    if (const std::optional<Failure> failure = firstFailure(centre, ends, colour, width)) return *failure;
    for (const Point& end : *ends) canvas().line(*centre, end, *colour, *width);
    return {};
  }
  Result<void> pegs() {
    if (Result<void> given = arity(8); !given) return given;
    const Result<std::vector<Point>> places = round(1);
    const Result<double> radius = number(7);
    const Result<Paint> colours = paint(8);
    if (const std::optional<Failure> failure = firstFailure(places, radius, colours)) return *failure;
    // Equal radii, so each peg is a circle even when the pegs themselves stand on an ellipse. A
    // shaded paint runs anew from top to bottom on each peg.
    for (const Point& p : *places) canvas().ellipse(p, *radius, *radius, *colours);
    return {};
  }
  Result<void> stars() {
    if (Result<void> given = arity(7); !given) return given;
    const Result<int> seed = integer(1), count = integer(2);
    const Result<Corners> box = corners(3);
    const Result<Paint> colours = paint(7);
    if (const std::optional<Failure> failure = firstFailure(seed, count, box, colours)) return *failure;
    // A negative seed wraps to a large unsigned one, which is well defined, so it gives a
    // repeatable sky too. The paint serves as the range of star colours, not as shading: bright
    // stars take its last colour, with rays in its first.
    canvas().stars(static_cast<std::uint32_t>(*seed), *count, box->x1, box->y1, box->x2, box->y2,
                   colours->first, colours->last);
    return {};
  }
  Result<void> edge() {
    if (Result<void> given = arity(3); !given) return given;
    const Result<int> from = index(1), to = index(3);
    // Parsed as a paint but used as a range of indices to look for, so it must be written from low
    // to high; a falling range matches nothing.
    const Result<Paint> near = paint(2);
    if (const std::optional<Failure> failure = firstFailure(from, near, to)) return *failure;
    canvas().edge(*from, near->first, near->last, *to);
    return {};
  }
  Result<void> anyText(bool small) {
    if (Result<void> given = arity(7); !given) return given;
    const Result<double> x = number(1), y = number(2);
    const Result<Scale> by = scale(3);
    const Result<Paint> colours = paint(4);
    // "-" gives -1, which Canvas::text takes as no outline or no shadow.
    const Result<int> outline = optionalIndex(5), shadow = optionalIndex(6);
    const Result<std::string> text = gameText(7);
    if (const std::optional<Failure> failure = firstFailure(x, y, by, colours, outline, shadow, text))
      return *failure;
    // The shadow falls two pixels to the right and down, whatever the scale.
    canvas().text(*text, small, *x, *y, by->x, by->y, *colours, *outline, *shadow, 2, 2);
    return {};
  }
  Result<void> bigText() { return anyText(false); }
  Result<void> smallText() { return anyText(true); }
  Result<void> ringText() {
    if (Result<void> given = arity(9); !given) return given;
    const Result<std::vector<Point>> places = round(1);
    const Result<Paint> colours = paint(7);
    const Result<int> shadow = optionalIndex(8);
    const Result<std::string> text = gameText(9);
    if (const std::optional<Failure> failure = firstFailure(places, colours, shadow, text)) return *failure;
    // The same text at each place, in the small font at its own size and without an outline.
    // Taking 4 off y centres the letters, which are 8 pixels high, on the point.
    for (const Point& p : *places)
      canvas().text(*text, true, p.x, p.y - 4, 1, 1, *colours, -1, *shadow, 1, 1);
    return {};
  }
  Result<void> loadShapes() {
    if (Result<void> given = arity(1); !given) return given;
    const Result<std::string> name = quotedOrWord(1);
    if (!name) return fail(name.error());
    // Relative to the recipe's folder, not the working directory, so a recipe works wherever it is
    // run from. An absolute name replaces the folder altogether.
    const std::filesystem::path file = path_.parent_path() / *name;
    const Result<std::string> text = runtime::readWholeText(file.string());
    if (!text) return fail(text.error());
    // Shapes add up over several files in one recipe, and a name used in an earlier file is
    // refused.
    const Result<void> read = readShapes(*text, shapes_);
    // readShapes begins its failure with the line number, so putting the file in front gives
    // "FILE:LINE: what". draw() then adds the recipe's own place before that.
    if (!read) return fail(runtime::escaped(file.string()) + ":" + read.error());
    return {};
  }
  Result<std::string> quotedOrWord(std::size_t i) const {
    // Quotes are needed only for a file name with blanks in it.
    return args_.at(i).front() == '"' ? quoted(i) : Result<std::string>(args_.at(i));
  }
  Result<void> area() {
    if (Result<void> given = arity(2, true); !given) return given;
    const Result<Paint> colours = paint(1);
    if (!colours) return fail(colours.error());
    std::vector<Point> points;
    for (std::size_t i = 2; i < args_.size(); ++i) {
      const Result<std::vector<Point>> part = outline(args_[i]);
      if (!part) return fail(part.error());
      // The pieces are joined end to end in the order written, and the polygon closes from the
      // last point to the first. Pieces out of order or facing the wrong way would make the
      // outline cross itself.
      points.insert(points.end(), part->begin(), part->end());
    }
    canvas().polygon(points, *colours);
    return {};
  }
  Result<void> path() {
    // Five words include the dash lengths, ON and OFF; otherwise just a colour and a shape are
    // expected.
    if (args_.size() != 5) {
      if (Result<void> given = arity(2); !given) return given;
    }
    const Result<int> colour = index(1);
    const Result<std::vector<Point>> points = outline(args_[2]);
    // Without dash lengths the line is solid, since Canvas::path skips nothing when off is 0.
    const Result<int> on = args_.size() == 5 ? integer(3) : Result<int>(1);
    const Result<int> off = args_.size() == 5 ? integer(4) : Result<int>(0);
    if (const std::optional<Failure> failure = firstFailure(colour, points, on, off)) return *failure;
    // These bounds also keep on + off above zero, by which Canvas::path takes a remainder.
    if (*on < 1 || *off < 0)
      return fail("a dash is ON pixels drawn, at least 1, and OFF skipped, at least 0");
    // The line stays open: the last point is not joined to the first, unlike in area.
    canvas().path(*points, *colour, *on, *off);
    return {};
  }

  // Used in failure messages and to find shape files beside the recipe.
  std::filesystem::path path_;
  int lineNumber_ = 0;
  // The words of the current line after named values are put in, replaced at each command.
  std::vector<std::string> args_;
  // Empty until the size command or the first use through canvas(); that difference is what lets
  // size tell whether it comes too late.
  std::optional<Canvas> canvas_;
  Shapes shapes_;
};

}  // namespace

// The path is not read here; it serves for messages and as the place from which shape files are
// found.
runtime::Result<Canvas> drawRecipe(std::string_view text, const std::filesystem::path& recipePath) {
  return Recipe(recipePath).draw(text);
}

runtime::Result<Canvas> drawRecipeFile(const std::filesystem::path& recipePath) {
  const runtime::Result<std::string> text = runtime::readWholeText(recipePath.string());
  if (!text) return runtime::fail(text.error());
  return drawRecipe(*text, recipePath);
}

}  // namespace chidon::picgen
