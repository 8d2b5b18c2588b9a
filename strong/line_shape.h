#pragma once

#include <cstdint>

#include "board/rule.h"

// What a stone on an empty point makes along one line, read from the cells around it: the whole
// tactical vocabulary of the strong search (fives, fours, threes and twos, open or closed) comes
// from one table per rule.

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

// The cells of a line within five steps of a point, packed two bits each: steps -4..-1 are the
// digits 0..3, steps 1..4 the digits 4..7, step -5 digit 8 and step 5 digit 9. A digit is
// kEmptyCode, the side's colour (BLACK 1, WHITE 2) or kWallCode beyond the board's edge.
constexpr int kEmptyCode = 0;
constexpr int kWallCode = 3;
constexpr int kMaxReach = 5;
constexpr int kShortKeyCount = 1 << 16;  // keys of steps -4..4 only
constexpr int kLongKeyCount = 1 << 20;

// The digit of the cell at step (-5..-1, 1..5) in a line key.
constexpr int DigitOfStep(int step) {
    return step == -5 ? 8 : step == 5 ? 9 : step < 0 ? step + 4 : step + 3;
}

// How far the keys of rule reach: where five or more wins, four cells each way hold every five
// through the point; where a five must be exact, the cell beyond it is read too.
constexpr int KeyReach(Rule rule) {
    return rule == Rule::kFreestyle ? 4 : 5;
}

// In the renju rule, bit 3 of black's shape: the line alone forbids the point to black (an
// overline, or two fours on the one line) unless the stone makes a five.
constexpr std::uint8_t kForbiddingBit = 8;

// Both sides' shapes of every key of rule in one table (kShortKeyCount keys under free-style,
// kLongKeyCount under the others): black's in the low four bits, white's in the high four. A
// stone makes five with five or more in a row under free-style; exactly five under standard; under
// renju exactly five for black, five or more for white. Built on first use.
const std::uint8_t* BothLineShapes(Rule rule);

// The shape a stone of side (BLACK or WHITE) on the point makes on a line with that key under
// rule. The point itself must be empty.
Shape LineShape(Rule rule, int side, std::uint32_t key);

// The same, worked out from the cells by trying further stones: the rule the tables are built
// from, kept for their test. forbids, when given, tells whether the line forbids the point to
// black under renju.
Shape SlowLineShape(Rule rule, int side, std::uint32_t key, bool* forbids = nullptr);

}  // namespace menrak::strong
