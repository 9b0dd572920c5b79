#pragma once

// Shows start.txt field by field in the text colours 1 to 14 and waits for a key.
void showInstructions();
