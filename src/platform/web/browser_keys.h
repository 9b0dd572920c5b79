#pragma once
// The page's keys as the window's rules (platform/common/window_keys.h) know them, and which keys the
// page keeps from the browser. A key with a character gives the character of the physical key on the
// Latin (US) layout, taken from KeyboardEvent.code, whatever layout the player's system has: the game
// maps Latin keys to Hebrew letters itself, so a player with a Hebrew layout types the same names.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/common/window_keys.h"
#include "platform/web/page_contract.h"

namespace chidon::platform::web {

// A key press of the page: code is KeyboardEvent.code ("KeyA", "Digit1", "Enter", "F11", ...), modifiers
// the bits of page_contract.h.
KeyPress keyPressOf(std::string_view code, unsigned modifiers, bool repeat);

// The character of the physical key code on the US layout (Shift and Caps Lock as there:
// platform::usLayoutCharacter, which the window uses as well); nothing for a key without one.
std::optional<char> physicalCharacter(std::string_view code, bool shift, bool capsLock);

struct PageKeyAction {
  KeyAction action;    // the window's command, or the game's key
  bool taken = false;  // the page keeps the key from the browser's own shortcuts
  bool operator==(const PageKeyAction&) const = default;
};

// What a key press in the page does. The browser keeps what it needs for itself: everything with Ctrl
// or Meta (its shortcuts), Tab (moving the focus out of the game) and F12 (its developer tools).
PageKeyAction pageKeyAction(std::string_view code, unsigned modifiers, bool repeat);

}  // namespace chidon::platform::web
