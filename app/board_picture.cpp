#include "app/board_picture.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/board_accessible.h"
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
    InstallBoardAccessible();
    picture_.fill(Qt::white);
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel comes from the picture, so nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardPicture::DrawEmptyBoard() {
    board_drawn_ = true;
    stones_.clear();
    DrawEmptyBoardOn(picture_);
    if (!sharp_.isNull()) DrawEmptyBoardOn(sharp_);
    update();
    AnnounceCursorPoint(false);
}

void TBoardPicture::DrawStone(int x, int y, int radius, int side) {
    stones_.push_back({x, y, radius, side});
    DrawStoneOn(picture_, x, y, radius, side);
    if (!sharp_.isNull()) DrawStoneOn(sharp_, x, y, radius, side);
    const int cx = PixelOfPoint(x);
    const int cy = PixelOfPoint(y);
    update(cx - radius - 1, cy - radius - 1, 2 * radius + 3, 2 * radius + 3);
    if (QPoint(x, y) == cursor_) AnnounceCursorPoint(false);
}

QImage TBoardPicture::PictureAt(qreal ratio) const {
    const int side = static_cast<int>(std::ceil(kSize * ratio));
    QImage picture(side, side, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    if (board_drawn_) DrawEmptyBoardOn(picture);
    for (const Stone& stone : stones_)
        DrawStoneOn(picture, stone.x, stone.y, stone.radius, stone.side);
    return picture;
}

QString TBoardPicture::DescribePoint(const QPoint& point) const {
    QString holds = QStringLiteral("empty");
    for (const Stone& stone : stones_) {
        if (QPoint(stone.x, stone.y) == point)
            holds = stone.side == menrak::BLACK ? QStringLiteral("black") : QStringLiteral("white");
    }
    return QStringLiteral("%1,%2 %3")
        .arg(point.x() - menrak::kFirstPoint + 1)
        .arg(point.y() - menrak::kFirstPoint + 1)
        .arg(holds);
}

QRect TBoardPicture::CursorRect(const QPoint& point) {
    return QRect(PixelOfPoint(point.x()) - kCursorReach, PixelOfPoint(point.y()) - kCursorReach,
                 2 * kCursorReach + 1, 2 * kCursorReach + 1);
}

void TBoardPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The ratio of the pixels painted on: the screen's, or that of an image the widget is
    // rendered into.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatio();
    if (ratio > 1) {
        if (sharp_.isNull() || sharp_.devicePixelRatio() != ratio) sharp_ = PictureAt(ratio);
        painter.drawImage(QPointF(0, 0), sharp_);
    } else {
        sharp_ = QImage();
        painter.drawImage(event->rect().topLeft(), picture_, event->rect());
    }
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

void TBoardPicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The board's focus is its cursor point's: a reader says where Space would play.
    AnnounceCursorPoint(true);
}

void TBoardPicture::MoveCursor(const QPoint& point) {
    if (cursor_shown_ && point == cursor_) return;
    update(CursorRect(cursor_));
    const bool moved = point != cursor_;
    cursor_ = point;
    cursor_shown_ = true;
    update(CursorRect(cursor_));
    if (moved) AnnounceCursorPoint(true);
}

void TBoardPicture::AnnounceCursorPoint(bool focus) {
    // Nobody listens unless assistive technology is on: the demo draws hundreds of stones.
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* point = CursorPointInterface(this);
    if (point == nullptr) return;
    QAccessibleEvent name_changed(point, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name_changed);
    if (focus && hasFocus()) {
        QAccessibleEvent focused(point, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}
