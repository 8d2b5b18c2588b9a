#include "board/board.h"

#include <gtest/gtest.h>

#include "support/test_boards.h"

namespace menrak {
namespace {

TEST(BoardGridTest, ResetEmptiesEveryCellMarginIncluded) {
    BoardGrid board;
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y)
            board[x][y] = (x + y) % 2 ? BLACK : WHITE;
    }
    board.Reset();
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y)
            EXPECT_EQ(board[x][y], EMPTY) << x << "," << y;
    }
}

TEST(BoardGridTest, PlayableAreaIsNineteenSquareInsideAFourCellMargin) {
    int playable = 0;
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y)
            playable += IsPlayable(x, y);
    }
    EXPECT_EQ(playable, 361);
    EXPECT_TRUE(IsPlayable(4, 4));
    EXPECT_TRUE(IsPlayable(22, 22));
    EXPECT_FALSE(IsPlayable(3, 13));
    EXPECT_FALSE(IsPlayable(23, 13));
    EXPECT_FALSE(IsPlayable(13, 3));
    EXPECT_FALSE(IsPlayable(0, 0));
}

// The codes are single bits: ANDing a group with s is non-zero exactly when all hold s.
TEST(BoardGridTest, AllEqualTestByBitwiseAnd) {
    for (const int s : {BLACK, WHITE}) {
        EXPECT_NE(s & s & s & s & s, 0);
        EXPECT_EQ(s & s & EMPTY & s & s, 0);
        EXPECT_EQ(s & Opponent(s) & s & s & s, 0);
        EXPECT_EQ(Opponent(s) & Opponent(s) & s, 0);
    }
    EXPECT_EQ(Opponent(BLACK), WHITE);
    EXPECT_EQ(Opponent(WHITE), BLACK);
}

}  // namespace
}  // namespace menrak
