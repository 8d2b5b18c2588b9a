#include "app/board_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "board/board.h"
#include "ui/drawing.h"

namespace {

// The cursor: a square outline two pixels wide around the point, red against the grey board
// and the black and white stones, reaching halfway to the next lines.
constexpr int kCursorReach = 9;
constexpr int kCursorWidth = 2;
const QColor kCursorColour(255, 0, 0);
constexpr int kCentre = 13;

}  // namespace

TBoardPicture::TBoardPicture(QWidget* parent)
    : QWidget(parent), picture_(kSize, kSize, QImage::Format_RGB32), cursor_(kCentre, kCentre) {
    picture_.fill(Qt::white);
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel comes from the picture, so nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TBoardPicture::CursorRect(const QPoint& point) {
    return QRect(PixelOfPoint(point.x()) - kCursorReach, PixelOfPoint(point.y()) - kCursorReach,
                 2 * kCursorReach + 1, 2 * kCursorReach + 1);
}

void TBoardPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
    if (!cursor_shown_) return;
    const QRect box = CursorRect(cursor_);
    for (int i = 0; i < kCursorWidth; ++i) {
        const QRect ring = box.adjusted(i, i, -i, -i);
        painter.fillRect(ring.left(), ring.top(), ring.width(), 1, kCursorColour);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, kCursorColour);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height(), kCursorColour);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), kCursorColour);
    }
}

void TBoardPicture::mousePressEvent(QMouseEvent* event) {
    if (cursor_shown_) {
        cursor_shown_ = false;
        update(CursorRect(cursor_));
    }
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TBoardPicture::keyPressEvent(QKeyEvent* event) {
    QPoint to = cursor_;
    switch (event->key()) {
        case Qt::Key_Left:
            to.rx() -= 1;
            break;
        case Qt::Key_Right:
            to.rx() += 1;
            break;
        case Qt::Key_Up:
            to.ry() -= 1;
            break;
        case Qt::Key_Down:
            to.ry() += 1;
            break;
        case Qt::Key_Home:
            to.setX(menrak::kFirstPoint);
            break;
        case Qt::Key_End:
            to.setX(menrak::kLastPoint);
            break;
        case Qt::Key_PageUp:
            to.setY(menrak::kFirstPoint);
            break;
        case Qt::Key_PageDown:
            to.setY(menrak::kLastPoint);
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoveCursor(cursor_);
            emit PointChosen(cursor_.x(), cursor_.y());
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    to.setX(std::clamp(to.x(), menrak::kFirstPoint, menrak::kLastPoint));
    to.setY(std::clamp(to.y(), menrak::kFirstPoint, menrak::kLastPoint));
    MoveCursor(to);
}

void TBoardPicture::MoveCursor(const QPoint& point) {
    if (cursor_shown_ && point == cursor_) return;
    update(CursorRect(cursor_));
    cursor_ = point;
    cursor_shown_ = true;
    update(CursorRect(cursor_));
}
