#include "ui/drawing.h"

#include "board/board.h"

namespace {

const QColor kGrey(128, 128, 128);

// Lines that never include their end point, one pixel wide, along an axis.
void HorizontalLine(QPainter& painter, int x1, int x2, int y, const QColor& colour) {
    if (x2 > x1) painter.fillRect(x1, y, x2 - x1, 1, colour);
}

void VerticalLine(QPainter& painter, int x, int y1, int y2, const QColor& colour) {
    if (y2 > y1) painter.fillRect(x, y1, 1, y2 - y1, colour);
}

}  // namespace

void DrawEmptyBoardOn(QImage& picture) {
    QPainter painter(&picture);
    for (int px = 0; px <= 400; ++px)
        VerticalLine(painter, px, 0, 401, kGrey);
    for (int p = 20; p <= 380; p += 20) {
        VerticalLine(painter, p, 20, 381, Qt::black);
        HorizontalLine(painter, 20, 380, p, Qt::black);
    }
    painter.end();
    for (int sx : {7, 13, 19}) {
        for (int sy : {7, 13, 19})
            DrawStoneOn(picture, sx, sy, 3, menrak::BLACK);
    }
}

void DrawStoneOn(QImage& picture, int x, int y, int radius, int side) {
    const QColor colour = side == menrak::BLACK ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const int left = PixelOfPoint(x) - radius;
    const int top = PixelOfPoint(y) - radius;
    const int right = PixelOfPoint(x) + radius + 1;
    const int bottom = PixelOfPoint(y) + radius + 1;
    QPainter painter(&picture);
    if (picture.devicePixelRatio() > 1) {
        // Finer pixels than the board's: a smooth disk over the same pixels, left..right - 1 and
        // top..bottom - 1, centred on the middle of the point's pixel as the grid lines are.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(left, top, right - left, bottom - top));
        return;
    }
    QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(colour);
    // With a one-pixel pen the outline adds a pixel on every side: this box gives the disk that
    // fills left..right - 1 and top..bottom - 1.
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PaintGradient(QPainter& painter, int width, int height) {
    if (height <= 0) return;
    for (int n = height; n >= 0; --n) {
        const int a = 255 * n / height;
        HorizontalLine(painter, 0, width, n, QColor(a / 10, a / 20, a));
    }
}
