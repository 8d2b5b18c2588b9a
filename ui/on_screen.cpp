#include "ui/on_screen.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The start on one axis of a span of length size inside [first, first + room).
int StartInside(int start, int size, int first, int room) {
    if (size >= room) return first;
    return std::clamp(start, first, first + room - size);
}

// The frame's reach beyond the client area, on each side.
QMargins FrameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

}  // namespace

QPoint PlaceInside(const QRect& frame, const QRect& area) {
    return QPoint(StartInside(frame.left(), frame.width(), area.left(), area.width()),
                  StartInside(frame.top(), frame.height(), area.top(), area.height()));
}

void PlaceCentred(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // Before the window manager has framed the window its frame is its size.
    const QSize size = window->size().grownBy(FrameMargins(window));
    const QRect centred(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    window->move(PlaceInside(centred, area));
}

void KeepOnScreen(QWidget* window) {
    const QWidget* owner =
        window->parentWidget() != nullptr ? window->parentWidget()->window() : window;
    const QScreen* screen = owner->screen();
    if (screen == nullptr) return;
    QMargins margins = FrameMargins(window);
    if (margins.isNull() && owner != window) margins = FrameMargins(owner);
    // pos() is where the frame's top-left corner goes, framed or not.
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QPoint place = PlaceInside(frame, screen->availableGeometry());
    if (place != window->pos()) window->move(place);
}
