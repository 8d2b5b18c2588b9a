#include "app/board_picture.h"

#include <QMouseEvent>
#include <QPainter>

TBoardPicture::TBoardPicture(QWidget* parent)
    : QWidget(parent), picture_(kSize, kSize, QImage::Format_RGB32) {
    picture_.fill(Qt::white);
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    // Every pixel comes from the picture, so nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

void TBoardPicture::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
