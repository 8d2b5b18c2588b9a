#include "net/form_gradient.h"

#include <QColor>
#include <QPainter>

namespace menrak {

void PaintFormGradient(QPainter& painter, int width, int height) {
    if (height <= 0) return;
    // Row `height` lies just outside the client area; it is painted for the same result as a
    // window one row taller would show, and clipped away.
    for (int n = height; n >= 0; --n) {
        const int a = 255 * n / height;
        painter.fillRect(0, n, width, 1, QColor(a / 10, a / 20, a));
    }
}

}  // namespace menrak
