#pragma once

#include <cstdint>

// What one line through an EMPTY point gives each side there, looked up instead of tested. Every
// count the search needs at a point (fours, open threes, open twos, five) is a sum over the four
// lines through it, and a line's share depends only on the eight cells within four steps of the
// point on that line.

namespace menrak {

// The eight cells of a line around a point as a base-3 number: digit j is the cell at step
// j - 4 for j = 0..3 and at step j - 3 for j = 4..7 (the point itself is left out); an EMPTY
// cell is digit 0, BLACK 1, WHITE 2. Margin cells are EMPTY like open space.
constexpr int kLineKeyCount = 6561;  // 3^8

// The weight of digit j in a line key.
constexpr int kDigitWeight[8] = {1, 3, 9, 27, 81, 243, 729, 2187};

// Per side, a point's shapes packed in 16 bits so that the shares of the four lines add up field
// by field without carries: fours in bits 0-4, open threes in 5-8, open twos in 9-12, and in
// 13-15 the number of lines on which a stone there completes five. BLACK's counts take the low
// half of a 32-bit value, WHITE's the high half.
namespace shape {
constexpr std::uint32_t kFoursMask = 31;
constexpr int kThreesShift = 5;
constexpr int kTwosShift = 9;
constexpr int kFivesShift = 13;

constexpr int SideShift(int side) {
    return (side - 1) * 16;
}
constexpr std::uint32_t OfSide(std::uint32_t both, int side) {
    return (both >> SideShift(side)) & 0xffff;
}
constexpr int Fours(std::uint32_t s) {
    return static_cast<int>(s & kFoursMask);
}
constexpr int Threes(std::uint32_t s) {
    return static_cast<int>((s >> kThreesShift) & 15);
}
constexpr int Twos(std::uint32_t s) {
    return static_cast<int>((s >> kTwosShift) & 15);
}
constexpr bool Five(std::uint32_t s) {
    return (s >> kFivesShift) != 0;
}
}  // namespace shape

// The shares of one line, both sides packed as above, indexed by line key. Built on first use
// from the straight-line counters themselves, so the two cannot disagree: entry k holds what
// CountFours, CountThrees, CountTwos and MakesFive give at a point whose line holds the cells of
// key k and whose other three lines are empty. One line gives at most 5 fours, 2 open threes, 2
// open twos and 1 five (the building asserts it), so four lines add up without a field
// overflowing into the next: at most 20 of 31, 8 of 15, 8 of 15 and 4 of 7.
const std::uint32_t* LineShapeTable();

}  // namespace menrak
