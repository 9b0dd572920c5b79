#pragma once

namespace chidon {

// The question screen's palette, rings and three boxes.
void drawBackdrop();

}  // namespace chidon
