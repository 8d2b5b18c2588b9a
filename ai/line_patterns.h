#pragma once

#include <cstdint>

#include "ai/counters.h"
#include "board/board.h"

// What one line through an EMPTY point gives each side there, looked up instead of tested. Every
// count the search needs at a point (fours, open threes, open twos, five) is a sum over the four
// lines through it, and a line's share depends only on the eight cells within four steps of the
// point on that line.

namespace menrak {

// The eight cells of a line around a point as a base-3 number: digit j is the cell at step
// j - 4 for j = 0..3 and at step j - 3 for j = 4..7 (the point itself is left out); an EMPTY
// cell is digit 0, BLACK 1, WHITE 2. Margin cells are EMPTY like open space.
constexpr int kLineKeyCount = 6561;  // 3^8

// A side's stone as a digit of a line key.
constexpr int DigitOf(int side) {
    return side == BLACK ? 1 : 2;
}

// The weight of digit j in a line key.
constexpr int kDigitWeight[8] = {1, 3, 9, 27, 81, 243, 729, 2187};

// Per side, a point's shapes packed in 16 bits so that the shares of the four lines add up field
// by field without carries: fours in bits 0-4, open threes in 5-8, open twos in 9-12, and in
// 13-15 the number of lines on which a stone there completes five. BLACK's counts take the low
// half of a 32-bit value, WHITE's the high half. Nothing outside this namespace shifts or masks
// them.
namespace shape {
constexpr int kThreesShift = 5;
constexpr int kTwosShift = 9;
constexpr int kFivesShift = 13;
constexpr int kSideBits = 16;

// Each field holds the most that four lines can give.
static_assert(kMostFours < 1 << kThreesShift && kMostThrees < 1 << (kTwosShift - kThreesShift) &&
                  kMostTwos < 1 << (kFivesShift - kTwosShift) && 4 < 1 << (kSideBits - kFivesShift),
              "a field of the packed shapes is too narrow for the most its counter gives");

constexpr std::uint32_t Pack(int fours, int threes, int twos, int fives) {
    return static_cast<std::uint32_t>(fours) | static_cast<std::uint32_t>(threes) << kThreesShift |
           static_cast<std::uint32_t>(twos) << kTwosShift |
           static_cast<std::uint32_t>(fives) << kFivesShift;
}
constexpr int SideShift(int side) {
    return (side - 1) * kSideBits;
}
// Both sides' shapes from each side's.
constexpr std::uint32_t OfBoth(std::uint32_t black, std::uint32_t white) {
    return black << SideShift(BLACK) | white << SideShift(WHITE);
}
constexpr std::uint32_t OfSide(std::uint32_t both, int side) {
    return (both >> SideShift(side)) & 0xffff;
}
constexpr int Fours(std::uint32_t s) {
    return static_cast<int>(s & ((1u << kThreesShift) - 1));
}
constexpr int Threes(std::uint32_t s) {
    return static_cast<int>((s >> kThreesShift) & ((1u << (kTwosShift - kThreesShift)) - 1));
}
constexpr int Twos(std::uint32_t s) {
    return static_cast<int>((s >> kTwosShift) & ((1u << (kFivesShift - kTwosShift)) - 1));
}
constexpr int Fives(std::uint32_t s) {
    return static_cast<int>(s >> kFivesShift);
}
constexpr bool Five(std::uint32_t s) {
    return Fives(s) != 0;
}

// What decides a side's class apart from its open twos, and its forced flags: the fours and the
// threes as they stand (9 bits) and whether five is made (bit 9), as one number.
constexpr int kClassKeyCount = 1 << 10;
constexpr int ClassKey(std::uint32_t s) {
    return static_cast<int>(s & ((1u << kTwosShift) - 1)) | (Five(s) ? 1 << 9 : 0);
}
constexpr int FoursOfKey(int key) {
    return key & ((1 << kThreesShift) - 1);
}
constexpr int ThreesOfKey(int key) {
    return (key >> kThreesShift) & ((1 << (kTwosShift - kThreesShift)) - 1);
}
constexpr bool FiveOfKey(int key) {
    return (key >> 9) != 0;
}
}  // namespace shape

// The shares of one line, both sides packed as above, indexed by line key. Worked out when the
// library is built, by the straight-line counters themselves (line_table.cpp writes it, so the
// two cannot disagree): entry k holds what CountFours, CountThrees, CountTwos and MakesFive give
// at a point whose line holds the cells of key k and whose other three lines are empty. One line
// gives at most 5 fours, 2 open threes, 2 open twos and 1 five (LineShapeTableTest checks every
// entry), so four lines add up without a field overflowing into the next: at most 20 of 31, 8 of
// 15, 8 of 15 and 4 of 7.
const std::uint32_t* LineShapeTable();

}  // namespace menrak
