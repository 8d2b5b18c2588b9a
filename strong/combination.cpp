/*
 * Turns the shape counts of a point into one ranked code by testing from the strongest down, so
 * that each test relies on the earlier ones having failed.
 */
#include "strong/combination.h"

namespace menrak::strong {

Combination CombinationOf(const PointShapes& shapes, bool black_under_renju) {
    const int fives = shapes[Shape::kFive];
    const int open_fours = shapes[Shape::kOpenFour];
    const int fours = open_fours + shapes[Shape::kClosedFour];
    const int open_threes = shapes[Shape::kOpenThree];
    const int closed_threes = shapes[Shape::kClosedThree];
    const int open_twos = shapes[Shape::kOpenTwo];
    if (fives > 0) return Combination::kFive;
    // Comes after the five, which takes precedence even with two fours beside it, and before the
    // winning four: two closed fours are kMaybeForbidden for black under renju, kWinningFour
    // otherwise.
    if (black_under_renju && (shapes.forbidding > 0 || fours >= 2 || open_threes >= 2))
        return Combination::kMaybeForbidden;
    if (open_fours > 0 || fours >= 2) return Combination::kWinningFour;
    // The one four left is closed, since an open one has returned above.
    if (fours == 1) {
        if (open_threes > 0) return Combination::kFourThree;
        if (closed_threes > 0 || open_twos > 0) return Combination::kFourPlus;
        return Combination::kFour;
    }
    if (open_threes >= 2) return Combination::kDoubleThree;
    if (open_threes == 1) {
        if (closed_threes > 0 || open_twos > 0) return Combination::kThreePlus;
        return Combination::kOpenThree;
    }
    if (closed_threes > 0) {
        // One closed three with one open two gives kThreeTwo; with closed twos alone it stays
        // kClosedThree.
        if (closed_threes >= 2 || open_twos > 0) return Combination::kThreeTwo;
        return Combination::kClosedThree;
    }
    if (open_twos >= 2) return Combination::kDoubleTwo;
    if (open_twos == 1) return Combination::kOpenTwo;
    if (shapes[Shape::kClosedTwo] > 0) return Combination::kClosedTwo;
    return Combination::kNothing;
}

const char* CombinationName(Combination combination) {
    // Indexed by the enum's value, so the names must keep its order.
    static constexpr const char* kNames[kCombinationCount] = {
        "nothing",   "closed-two", "open-two",     "double-two",   "closed-three",
        "three-two", "open-three", "three-plus",   "double-three", "four",
        "four-plus", "four-three", "winning-four", "five",         "maybe-forbidden",
    };
    return kNames[static_cast<int>(combination)];
}

}  // namespace menrak::strong
