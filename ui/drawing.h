#pragma once

#include <QImage>
#include <QPainter>

// The drawing of the board and of the windows' background, and the geometry of the board
// picture in both directions.

// Point (x, y) (4..22 each) is centred at picture pixel (PixelOfPoint(x), PixelOfPoint(y)): the
// grid lines lie at pixels 20, 40, ..., 380.
constexpr int PixelOfPoint(int point) {
    return 20 * point - 60;
}

// The point of the grid line nearest to a picture pixel (0..400), on either axis: pixels 10..29
// give 4, 30..49 give 5, ..., 370..389 give 22; a pixel halfway between two lines goes to the
// right or lower one. Pixels 0..9 give 3 and 390..400 give 23, which are no playable points.
constexpr int PointOfPixel(int pixel) {
    return (pixel + 10) / 20 + 3;
}

// The drawing works in the board's pixels whatever the picture's device pixel ratio: a picture
// with a ratio above 1 gets the same drawing at its finer resolution, its disks smoothed. At ratio
// 1 every pixel is exact, as the comments below say.

// Grey everywhere, the black 19 x 19 grid and the nine star points.
void DrawEmptyBoardOn(QImage& picture);

// A filled disk 2 * radius + 1 pixels across centred on point (x, y): black for side BLACK,
// white for any other value. Nothing is erased first.
void DrawStoneOn(QImage& picture, int x, int y, int radius, int side);

// The gradient from black at the top to (25, 12, 254) on the last row of a width x height area.
void PaintGradient(QPainter& painter, int width, int height);
