#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Keeping a window wholly on the screen its owner is on, whatever the scale factor.

// The top-left corner that puts frame wholly inside area with the least move: a frame that fits
// stays where it is. A frame larger than area on an axis starts at area's start on that axis, so
// that its title bar and its top-left controls stay in reach.
QPoint PlaceInside(const QRect& frame, const QRect& area);

// Puts a top-level window that is not yet shown at the centre of the available area of its
// screen, or as near it as keeps the window's top on the screen: a window taller than the area
// starts at the area's top. The position is the frame's, so the window manager puts the title
// bar there and the client area below it.
void PlaceCentred(QWidget* window);

// Moves a top-level window as little as needed for its frame to lie inside the available area of
// the screen its parent window is on (its own screen when it has no parent). A window not yet
// framed by the window manager is taken to have the frame of its parent window.
void KeepOnScreen(QWidget* window);
