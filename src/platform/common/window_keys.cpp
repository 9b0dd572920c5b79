/*
 * Sorts a key press through a chain of early returns: the window's keys first, then the Alt check,
 * then control keys by identity, then characters by place. dismissesReport runs the same chain and
 * looks only at the command.
 */
#include "platform/common/window_keys.h"

namespace chidon::platform {

KeyAction keyDownAction(const KeyPress& press) {
  const bool repeat = press.repeat;
  const bool enter = press.key == Key::Enter;
  // The window's own keys act once per press; a held key does not repeat them.
  if (press.key == Key::F10) return {repeat ? WindowCommand::None : WindowCommand::ToggleMute, {}};
  // Volume keys repeat while held, like a volume knob turned further.
  if (press.key == Key::F8) return {WindowCommand::VolumeDown, {}};
  if (press.key == Key::F9) return {WindowCommand::VolumeUp, {}};
  // Must stand before the general Alt check below, which would otherwise swallow Alt+Enter.
  if (press.key == Key::F11 || (press.modifiers.alt() && enter)) {
    return {repeat ? WindowCommand::None : WindowCommand::ToggleFullscreen, {}};
  }
  if (press.key == Key::F12) return {repeat ? WindowCommand::None : WindowCommand::Screenshot, {}};
  if (press.modifiers.alt()) return {};
  switch (press.key) {
    case Key::Enter:
      return {WindowCommand::None, 13};
    case Key::Backspace:
      return {WindowCommand::None, 8};
    case Key::Escape:
      return {WindowCommand::None, 27};
    case Key::Tab:
      return {WindowCommand::None, 9};
    default:
      break;
  }
  // Comes after the switch, so Ctrl+Enter still gives 13 while Ctrl with a letter gives nothing.
  if (press.control) return {};
  if (const std::optional<char> character =
          usLayoutCharacter(press.position, press.modifiers.shift, press.capsLock))
    return {WindowCommand::None, static_cast<std::uint8_t>(*character)};
  return {};
}

bool dismissesReport(const KeyPress& press) {
  // A held F10 also yields None, so the repeat test is what keeps it from dismissing the report.
  return keyDownAction(press).command == WindowCommand::None && !press.repeat && !press.modifierKey &&
         !press.modifiers.alt();
}

}  // namespace chidon::platform
