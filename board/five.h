#pragma once

#include "board/board.h"

// The two tests that decide a game: five or more stones of one side in an unbroken line.

namespace menrak {

// Whether side has five in a row anywhere on the playable board.
bool HasFive(const BoardGrid& board, int side);

// Whether a stone of side on the EMPTY point (x, y) would lie in five or more in a row. False
// when the point is occupied. The stone is not placed.
bool MakesFive(const BoardGrid& board, int x, int y, int side);

}  // namespace menrak
