#pragma once

#include "strong/point_shapes.h"
#include "strong/position.h"

// The points black may not play under the renju rule, read from the line shapes: a stone that
// makes no five but an overline, two fours, or two threes, where a three counts only if a point
// that would make it an open four is itself allowed.

namespace menrak::strong {

// Whether black may not play the empty cell of a renju position.
bool IsForbidden(const Position& position, int cell);

// A quick first test from black's shapes at a point: false means the point is not forbidden.
inline bool MayBeForbidden(const PointShapes& black) {
    if (black.Five()) return false;
    return black.forbidding > 0 || black[Shape::kOpenFour] + black[Shape::kClosedFour] >= 2 ||
           black[Shape::kOpenThree] >= 2;
}

}  // namespace menrak::strong
