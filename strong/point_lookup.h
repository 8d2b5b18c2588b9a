#pragma once

#include <array>
#include <cstdint>

#include "strong/combination.h"
#include "strong/point_shapes.h"

// What a point's four line shapes for a side give together, looked up instead of counted: the
// board changes them on every stone, and PointValue and CombinationOf are the board's costliest
// sums. The key holds the four lines' shapes (their three bits without kForbiddingBit), line 0 in
// the lowest bits; whether any line forbids the point is asked apart.

namespace menrak::strong {

constexpr int kPointKeyCount = 1 << 12;

struct PointLookup {
    std::array<int, kPointKeyCount> value;
    // The code for every side and rule but black under renju.
    std::array<Combination, kPointKeyCount> code;
    // renju_black_code[forbids][key]: black's under renju, forbids when a line forbids the point.
    std::array<std::array<Combination, kPointKeyCount>, 2> renju_black_code;
};

// The table, built on first use.
const PointLookup& ThePointLookup();

// The key of one side's shapes of a point, from the four lines' shape bytes packed in a word
// (line 0 in the lowest byte) and shifted so that the side's four bits are the low ones of each
// byte.
constexpr int PointKey(std::uint32_t shapes) {
    return static_cast<int>((shapes & 7) | ((shapes >> 5) & 0x38) | ((shapes >> 10) & 0x1c0) |
                            ((shapes >> 15) & 0xe00));
}

// Whether any of the four lines forbids the point, from the same word.
constexpr bool AnyLineForbids(std::uint32_t shapes) {
    return (shapes & 0x08080808U) != 0;
}

}  // namespace menrak::strong
