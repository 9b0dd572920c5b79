#include "platform/common/us_layout.h"

#include <string_view>

namespace chidon::platform {

std::optional<char> usLayoutCharacter(KeyPosition position, bool shift, bool capsLock) {
  // What each place types on the US layout, without and with Shift, in the order of KeyPosition after
  // the letters.
  constexpr std::string_view kPlain = "0123456789 -=[]\\;'`,./0123456789.+-*/";
  constexpr std::string_view kShifted = ")!@#$%^&*( _+{}|:\"~<>?";
  const auto index = static_cast<int>(position);
  constexpr auto kFirstLetter = static_cast<int>(KeyPosition::A);
  constexpr auto kFirstOther = static_cast<int>(KeyPosition::Digit0);
  if (index < kFirstLetter) return std::nullopt;
  if (index < kFirstOther) {
    const char letter = static_cast<char>('a' + (index - kFirstLetter));
    return shift != capsLock ? static_cast<char>(letter - 'a' + 'A') : letter;
  }
  const auto other = static_cast<std::size_t>(index - kFirstOther);
  if (other >= kPlain.size()) return std::nullopt;
  // The keypad types the same whatever the modifiers.
  const bool keypad = position >= KeyPosition::Keypad0;
  return shift && !keypad ? kShifted[other] : kPlain[other];
}

}  // namespace chidon::platform
