#pragma once

#include "ai/random_source.h"
#include "board/board.h"

namespace menrak {

// The heuristic value of the EMPTY playable point (x, y) for side: a bonus for two or more open
// threes, for exactly one four, for exactly one open three, and 500 for each open two, each with
// a little noise drawn from random. Makes one to three draws; 0..324097.
int ScorePoint(const BoardGrid& board, RandomSource& random, int x, int y, int side);

}  // namespace menrak
