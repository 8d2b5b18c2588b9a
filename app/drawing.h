#pragma once

#include <QImage>
#include <QPainter>

// The drawing of the board and of the windows' background. Point (x, y) (4..22 each) is centred
// at picture pixel (20x - 60, 20y - 60).

// Grey everywhere, the black 19 x 19 grid and the nine star points.
void DrawEmptyBoardOn(QImage& picture);

// A filled disk 2 * radius + 1 pixels across centred on point (x, y): black for side BLACK,
// white for any other value. Nothing is erased first.
void DrawStoneOn(QImage& picture, int x, int y, int radius, int side);

// The gradient from black at the top to (25, 12, 254) on the last row of a width x height area.
void PaintGradient(QPainter& painter, int width, int height);
