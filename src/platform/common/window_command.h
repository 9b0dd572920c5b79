#pragma once
// What the window's own keys do, which never reach the game.

namespace chidon::platform {

enum class WindowCommand { None, ToggleFullscreen, Screenshot, ToggleMute, VolumeDown, VolumeUp };

}  // namespace chidon::platform
