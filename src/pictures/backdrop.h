#pragma once

// The question screen's palette, rings and three boxes.
void drawBackdrop();
