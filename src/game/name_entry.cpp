#include "game/name_entry.h"

#include <array>

#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace chidon {

namespace {

struct KeyRow {
  char key;
  char yields;
};

// The Hebrew letters on the keys of the Israeli layout, plus space and hyphen.
constexpr std::array<KeyRow, 29> kKeyTable{{
    {'t', '\x80'},  // alef
    {'c', '\x81'},  // bet
    {'d', '\x82'},  // gimel
    {'s', '\x83'},  // dalet
    {'v', '\x84'},  // he
    {'u', '\x85'},  // vav
    {'z', '\x86'},  // zayin
    {'j', '\x87'},  // het
    {'y', '\x88'},  // tet
    {'h', '\x89'},  // yod
    {'l', '\x8A'},  // final kaf
    {'f', '\x8B'},  // kaf
    {'k', '\x8C'},  // lamed
    {'o', '\x8D'},  // final mem
    {'n', '\x8E'},  // mem
    {'i', '\x8F'},  // final nun
    {'b', '\x90'},  // nun
    {'x', '\x91'},  // samekh
    {'g', '\x92'},  // ayin
    {';', '\x93'},  // final pe
    {'p', '\x94'},  // pe
    {'.', '\x95'},  // final tsadi
    {'m', '\x96'},  // tsadi
    {'e', '\x97'},  // qof
    {'r', '\x98'},  // resh
    {'a', '\x99'},  // shin
    {',', '\x9A'},  // tav
    {' ', ' '},    {'-', '-'},
}};

constexpr std::string_view kSixBlanks = "      ";

Text lowerCased(Text key) {
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

Text mapKey(std::string_view key) {
  Text result;
  for (const KeyRow& row : kKeyTable) {
    if (Keyboard::isKey(key, row.key)) result = Text(1, row.yields);
  }
  return result;
}

Text enterName(std::string_view prompt) {
  Screen::locate(2, 16);
  Screen::setColour(133);
  Screen::print(prompt);
  Screen::locate(2, 10);
  Screen::print(kSixBlanks);
  Screen::setColour(129);

  // Hebrew runs right to left: each new character goes in front of the name and one column further left.
  Text name;
  std::int16_t length = 0;
  Text key;
  do {
    ++length;
    Keyboard::expect(Keyboard::Wait::Name);
    key = lowerCased(Keyboard::waitKey());
    Text character = mapKey(key);
    if (character.empty()) --length;
    if (Keyboard::isKey(key, Keyboard::kBackspace)) {
      // Backspace starts the name again from a single blank at the right end.
      length = 0;
      character = " ";
      name.clear();
      Screen::locate(2, 10);
      Screen::print(kSixBlanks);
    }
    Screen::locate(2, 15 - length);
    Screen::print(character);
    name.insert(0, character);
  } while (!Keyboard::isKey(key, Keyboard::kEnter) && length <= 6);
  return name;
}

}  // namespace chidon
