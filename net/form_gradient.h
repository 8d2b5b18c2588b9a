#pragma once

class QPainter;

namespace menrak {

// The background of the game's windows: one line per row, from black at the top to
// (25, 12, 254) on the last row, red a tenth and green a twentieth of blue, where blue grows
// with the row as 255 * row / height. Rows are painted from the bottom up. Nothing is painted
// when the height is 0.
void PaintFormGradient(QPainter& painter, int width, int height);

}  // namespace menrak
