#pragma once

#include <gtest/gtest.h>

#include "board/board.h"
#include "game/game.h"
#include "tests/game/recording_view.h"

namespace menrak {

inline int CountStones(const BoardGrid& board, int side) {
    int count = 0;
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y)
            count += board[x][y] == side;
    }
    return count;
}

// Every stone drawn since the last empty board went on a free point, and together they are
// exactly the board's stones: picture and board agree.
inline void ExpectPictureMatchesBoard(const RecordingView& view, const BoardGrid& board) {
    BoardGrid drawn;
    for (const auto& stone : view.stones) {
        ASSERT_TRUE(IsPlayable(stone.x, stone.y));
        EXPECT_EQ(drawn[stone.x][stone.y], EMPTY)
            << "two stones drawn on " << stone.x << "," << stone.y;
        drawn[stone.x][stone.y] = stone.side;
    }
    EXPECT_TRUE(drawn == board);
}

}  // namespace menrak
