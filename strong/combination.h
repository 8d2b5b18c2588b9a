#pragma once

#include <cstdint>

#include "strong/point_shapes.h"

// What a stone on an empty point makes for its side on its four lines together, as one code: the
// strongest threat first (a five, a four that cannot be stopped, a four with an open three, ...).
// The code of every point is kept with the position; the evaluation weighs them and the move
// picker ranks by them.

namespace menrak::strong {

// Strongest last, so that a greater code is a stronger point.
enum class Combination : std::uint8_t {
    kNothing,      // no two
    kClosedTwo,    // closed twos only
    kOpenTwo,      // one open two
    kDoubleTwo,    // two or more open twos
    kClosedThree,  // a closed three, with at most twos
    kThreeTwo,     // a closed three with an open two or another closed three
    kOpenThree,    // one open three, with at most closed twos
    kThreePlus,    // an open three with an open two or a closed three
    kDoubleThree,  // two or more open threes
    kFour,         // one closed four, with at most closed twos
    kFourPlus,     // a closed four with an open two or a closed three
    kFourThree,    // a closed four with an open three: wins unless the answer is a four
    kWinningFour,  // an open four or two fours: wins unless the opponent has a five first
    kFive,
    // Black under renju: a line forbids the point, or it makes two fours or two open threes
    // without a five, which the rule forbids unless a three cannot become an open four. The
    // evaluation counts such a point for nothing; the search asks the exact test.
    kMaybeForbidden,
};
constexpr int kCombinationCount = 15;

// The code of a point with these shapes. black_under_renju: the shapes are black's and the rule
// is renju, where two fours or two open threes may forbid the point.
Combination CombinationOf(const PointShapes& shapes, bool black_under_renju);

// A short name for reports and the fitting's output ("four-three").
const char* CombinationName(Combination combination);

}  // namespace menrak::strong
