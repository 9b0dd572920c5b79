#include "platform/headless/key_script.h"

#include <array>
#include <cctype>
#include <optional>

#include "platform/common/outputs.h"
#include "runtime/quote.h"
#include "runtime/text.h"

namespace platform::headless {
namespace {

// The most the delays between two keys may add up to: no game waits longer for its player, and a time
// beyond any game is a slip in the script.
constexpr double kLongestWaitSeconds = 24 * 60 * 60;

struct NamedKey {
  std::string_view name;
  std::uint8_t key = 0;
};
constexpr std::array<NamedKey, 8> kNamedKeys{{{"enter", 13},
                                              {"esc", 27},
                                              {"backspace", 8},
                                              {"tab", 9},
                                              {"space", ' '},
                                              {"lt", '<'},
                                              {"plus", '+'},
                                              {"hash", '#'}}};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string lowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// "+S": S is a decimal number, digits with at most one point.
std::optional<double> parseDelay(std::string_view token) {
  const std::string_view number = token.substr(1);
  if (number.starts_with('-')) return std::nullopt;
  return platform::parseDecimal(number);
}

// A Hebrew letter (two bytes of UTF-8) starting at text[i]: its code page 862 byte.
std::optional<std::uint8_t> hebrewLetter(std::string_view text, std::size_t i) {
  if (i + 1 >= text.size()) return std::nullopt;
  return runtime::hebrewLetterFromUtf8(static_cast<std::uint8_t>(text[i]),
                                       static_cast<std::uint8_t>(text[i + 1]));
}

// The keys a token types, or nothing when a part of it is not a key.
std::optional<std::vector<std::uint8_t>> keysOf(std::string_view token) {
  std::vector<std::uint8_t> keys;
  for (std::size_t i = 0; i < token.size();) {
    const auto c = static_cast<unsigned char>(token[i]);
    if (c == '<') {
      const std::size_t close = token.find('>', i);
      if (close == std::string_view::npos) return std::nullopt;
      const std::string name = lowerCased(token.substr(i + 1, close - i - 1));
      bool found = false;
      for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) {
          keys.push_back(named.key);
          found = true;
        }
      }
      if (!found) return std::nullopt;
      i = close + 1;
    } else if (c >= 0x80) {
      const std::optional<std::uint8_t> letter = hebrewLetter(token, i);
      if (!letter) return std::nullopt;
      keys.push_back(*letter);
      i += 2;
    } else if (c < 0x20 || c == 0x7F) {
      return std::nullopt;
    } else {
      keys.push_back(c);
      ++i;
    }
  }
  return keys;
}

// "<TAG:VALUE>" in any case: the value, or nothing when the token is not one.
std::optional<std::string> taggedValue(std::string_view token, std::string_view tag) {
  if (token.size() <= tag.size() + 3 || token.front() != '<' || token.back() != '>') return std::nullopt;
  if (lowerCased(token.substr(1, tag.size())) != tag || token[tag.size() + 1] != ':') return std::nullopt;
  std::string value(token.substr(tag.size() + 2, token.size() - tag.size() - 3));
  if (value.find('>') != std::string::npos) return std::nullopt;
  return value;
}

}  // namespace

runtime::Result<KeyScript> parseKeyScript(std::string_view text, std::string_view name) {
  KeyScript script;
  bool seedGiven = false;
  bool keyGiven = false;
  double offset = 0;  // delays written since the last key
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i])) {
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isSpace(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;

    if (token.front() == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    std::string_view problem;  // why a token of the right form is out of place
    bool good = true;
    if (token.front() == '+') {
      const std::optional<double> delay = parseDelay(token);
      if (!delay) {
        good = false;
      } else if (offset + *delay > kLongestWaitSeconds) {
        problem = "a wait of more than a day";
      } else {
        offset += *delay;
      }
    } else if (std::optional<std::string> file = taggedValue(token, "shot")) {
      script.events.push_back({ScriptEvent::Kind::Shot, offset, 0, std::move(*file)});
    } else if (const std::optional<std::string> seed = taggedValue(token, "seed")) {
      script.seed = platform::parseDecimal(*seed);
      good = script.seed.has_value();
      if (seedGiven) problem = "a second seed";
      if (keyGiven) problem = "a seed after the first key";
      seedGiven = true;
    } else if (std::optional<std::vector<std::uint8_t>> keys = keysOf(token)) {
      for (std::uint8_t key : *keys) {
        script.events.push_back({ScriptEvent::Kind::Key, offset, key, {}});
        offset = 0;
        keyGiven = true;
      }
    } else {
      good = false;
    }
    if (!good || !problem.empty()) {
      std::string message =
          runtime::escaped(name) + ":" + std::to_string(line) + ": bad token " + runtime::quoted(token);
      if (!problem.empty()) message += " (" + std::string(problem) + ")";
      return runtime::fail(message);
    }
  }
  return script;
}

std::optional<std::string> keyToken(std::uint8_t key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return "<" + std::string(named.name) + ">";
  }
  if (key > ' ' && key < 0x7F) return std::string(1, static_cast<char>(key));
  return runtime::hebrewLetterToUtf8(key);
}

}  // namespace platform::headless
