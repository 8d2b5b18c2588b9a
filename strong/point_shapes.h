#pragma once

#include <cstdint>

#include "strong/line_shape.h"

// What a stone on an empty point makes on its four lines together: the counts of each line shape,
// the threats they add up to, and a value for ordering moves and for the evaluation.

namespace menrak::strong {

struct PointShapes {
    std::uint8_t count[kShapeCount] = {};
    // Black's lines under renju that forbid the point alone (an overline, two fours in a line).
    std::uint8_t forbidding = 0;

    int operator[](Shape shape) const { return count[static_cast<int>(shape)]; }

    bool Five() const { return (*this)[Shape::kFive] > 0; }
    // A four that cannot be stopped: an open four, or two fours at once.
    bool WinningFour() const {
        return (*this)[Shape::kOpenFour] > 0 || (*this)[Shape::kClosedFour] >= 2;
    }
    bool Four() const { return (*this)[Shape::kOpenFour] + (*this)[Shape::kClosedFour] > 0; }
    bool OpenThree() const { return (*this)[Shape::kOpenThree] > 0; }
    // A four and an open three, or two open threes: wins unless the answer is a four.
    bool Fork() const { return (Four() && OpenThree()) || (*this)[Shape::kOpenThree] >= 2; }
    // Makes a four or an open three: the opponent has to answer.
    bool Threat() const { return Four() || OpenThree(); }
};

// How much a stone there is worth to its side: the line shapes weighted, and forks more than the
// sum of their lines.
int PointValue(const PointShapes& shapes);

}  // namespace menrak::strong
