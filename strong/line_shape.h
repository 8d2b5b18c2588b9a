#pragma once

#include <cstdint>

// What a stone on an empty point makes along one line, read from the eight cells around it: the
// whole tactical vocabulary of the strong search (fives, fours, threes and twos, open or closed)
// comes from this one table.

namespace menrak::strong {

// What one stone adds to a line, weakest first. A four has one point left that completes five
// and an open four two; an open three becomes an open four with one more stone, a closed three
// only a four; the twos likewise become open or closed threes.
enum class Shape : std::uint8_t {
    kNone,
    kClosedTwo,
    kOpenTwo,
    kClosedThree,
    kOpenThree,
    kClosedFour,
    kOpenFour,
    kFive,
};
constexpr int kShapeCount = 8;

// The cells of a line within four steps of a point, packed two bits each: steps -4..-1 are the
// digits 0..3 and steps 1..4 the digits 4..7. A digit is kEmptyCode, the side's colour (BLACK 1,
// WHITE 2) or kWallCode beyond the board's edge.
constexpr int kEmptyCode = 0;
constexpr int kWallCode = 3;
constexpr int kLineKeys = 1 << 16;

// The digit of the cell at step (-4..-1, 1..4) in a line key.
constexpr int DigitOfStep(int step) {
    return step < 0 ? step + 4 : step + 3;
}

// The shape a stone of side (BLACK or WHITE) on the point makes on a line with that key. The
// point itself must be empty.
Shape LineShape(int side, std::uint16_t key);

// Both sides' shapes of every key in one table: BLACK's in the low four bits, WHITE's in the high.
const std::uint8_t* BothLineShapes();

// The same, worked out from the cells by trying further stones: the rule the table is built
// from, kept for its test.
Shape SlowLineShape(int side, std::uint16_t key);

}  // namespace menrak::strong
