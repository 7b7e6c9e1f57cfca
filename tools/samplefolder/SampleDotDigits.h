#pragma once
#include <functional>

// Digits of the strips that windows stretch onto cells of another size, drawn from a dot grid
// (5 x 7, or 3 x 5 where a cell is too narrow) whose dots are at least 2 px each way. A
// nearest-neighbour shrink to half the size or more never drops two neighbouring columns or
// rows, so it still meets every stroke and every gap between strokes.

// The 35 (5 x 7) or 15 (3 x 5) dots of a digit 0..9, row by row, '#' set; nullptr for others.
const char* DotDigit(int Digit);
const char* SmallDotDigit(int Digit);

// Ten digits centred in cells Step apart, each W x H, plotted through Plot(x, y).
void DrawDotDigits(const std::function<void(int x, int y)>& Plot, int Step, int W, int H);
