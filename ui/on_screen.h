#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Keeping a window wholly on the screen its owner is on, whatever the scale factor.

// The top-left corner that puts frame wholly inside area with the least move: a frame that fits
// stays where it is. A frame larger than area on an axis starts at area's start on that axis, so
// that its title bar and its top-left controls stay in reach.
QPoint PlaceInside(const QRect& frame, const QRect& area);

// Moves a top-level window as little as needed for its frame to lie inside the available area of
// the screen its parent window is on (its own screen when it has no parent). A window not yet
// framed by the window manager is taken to have the frame of its parent window.
void KeepOnScreen(QWidget* window);
