#pragma once

#include "board/board.h"

// The pattern counters that rate an EMPTY playable point (x, y) for a side: how many shapes of
// each kind a stone of that side there would make. Each gives 0 at an occupied point, reads only
// cells within four steps of the point and changes nothing.

namespace menrak {

// The most each counter can give; the fast search's packed counts and the point score's classes
// are sized by them.
inline constexpr int kMostFours = 20;
inline constexpr int kMostThrees = 8;
inline constexpr int kMostTwos = 8;

// Fours: windows of five on the four lines through the point in which, of the four cells other
// than the point, three hold side and one is EMPTY. A straight four counts 2. Range 0..20.
int CountFours(const BoardGrid& board, int x, int y, int side);

// Open threes: _XXX_, _X_XX_ and _XX_X_ with the point as any of the three stones. Range 0..8.
int CountThrees(const BoardGrid& board, int x, int y, int side);

// Open twos: _XX_ and _X_X_ with the point as either stone. Range 0..8.
int CountTwos(const BoardGrid& board, int x, int y, int side);

}  // namespace menrak
