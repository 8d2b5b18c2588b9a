#include "board/five.h"

#include <gtest/gtest.h>

#include <random>

#include "support/test_boards.h"

namespace menrak {
namespace {

using testing::kAllDirections;
using testing::kLines;

// Five in a row by definition: any run of five of side in a line, counted from scratch.
bool BruteHasFive(const BoardGrid& b, int side) {
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            for (const Direction d : kLines) {
                int k = 0;
                while (k < 5 && IsPlayable(x + k * d.dx, y + k * d.dy) &&
                       b[x + k * d.dx][y + k * d.dy] == side) {
                    ++k;
                }
                if (k == 5) return true;
            }
        }
    }
    return false;
}

TEST(HasFiveTest, EmptyBoardHasNoFive) {
    const BoardGrid board;
    EXPECT_FALSE(HasFive(board, BLACK));
    EXPECT_FALSE(HasFive(board, WHITE));
}

// Every placement of five on every line, the edges and corners included, for both sides.
TEST(HasFiveTest, FindsEveryFiveAndOnlyForItsSide) {
    for (const int side : {BLACK, WHITE}) {
        for (const Direction d : kLines) {
            for (int x = kFirstPoint; x <= kLastPoint; ++x) {
                for (int y = kFirstPoint; y <= kLastPoint; ++y) {
                    if (!IsPlayable(x + 4 * d.dx, y + 4 * d.dy)) continue;
                    BoardGrid board;
                    for (int k = 0; k < 5; ++k)
                        board[x + k * d.dx][y + k * d.dy] = side;
                    ASSERT_TRUE(HasFive(board, side)) << x << "," << y;
                    ASSERT_FALSE(HasFive(board, Opponent(side))) << x << "," << y;
                }
            }
        }
    }
}

TEST(HasFiveTest, LinesThatAreNotFive) {
    struct Case {
        const char* line;  // from (6, 10) eastwards
        bool black_five;
    };
    const Case cases[] = {
        {"XXXX", false},   {"XXXX_X", false}, {"XXXXX", true},      {"XXXXXX", true},
        {"XXXXXXX", true}, {"XXYXX", false},  {"XXXXYXXXX", false}, {"_XXXXX_", true},
    };
    for (const Case& c : cases) {
        BoardGrid board;
        for (int i = 0; c.line[i]; ++i) {
            board[6 + i][10] = c.line[i] == 'X' ? BLACK : c.line[i] == 'Y' ? WHITE : EMPTY;
        }
        EXPECT_EQ(HasFive(board, BLACK), c.black_five) << c.line;
        EXPECT_FALSE(HasFive(board, WHITE)) << c.line;
    }
}

TEST(HasFiveTest, AgreesWithADirectCountOnRandomBoards) {
    std::mt19937 rng(7);
    for (int i = 0; i < 400; ++i) {
        const BoardGrid board = testing::RandomBoard(rng, 0.2 + 0.6 * (i % 5) / 4);
        for (const int side : {BLACK, WHITE}) {
            ASSERT_EQ(HasFive(board, side), BruteHasFive(board, side)) << "board " << i;
        }
    }
}

TEST(MakesFiveTest, OccupiedPointIsNeverAFive) {
    BoardGrid board;
    for (int k = -4; k <= 4; ++k)
        board[13 + k][13] = BLACK;
    EXPECT_FALSE(MakesFive(board, 13, 13, BLACK));
    board[13][13] = WHITE;
    EXPECT_FALSE(MakesFive(board, 13, 13, BLACK));
}

// The point in each of the five places of a window, on each line, read in every direction.
TEST(MakesFiveTest, PointInAnyPlaceOfAWindow) {
    const char* lines[] = {"oXXXX", "XoXXX", "XXoXX", "XXXoX", "XXXXo", "XXXoX_", "XXXXoX"};
    for (const Direction d : kAllDirections) {
        for (const char* line : lines) {
            for (const int side : {BLACK, WHITE}) {
                BoardGrid board;
                testing::PutLine(board, 13, 13, d, line, side);
                EXPECT_TRUE(MakesFive(board, 13, 13, side)) << line;
                EXPECT_FALSE(MakesFive(board, 13, 13, Opponent(side))) << line;
            }
        }
    }
}

TEST(MakesFiveTest, MarginBeyondTheEdgeNeverHelps) {
    BoardGrid board;
    for (int x = 5; x <= 7; ++x)
        board[x][10] = BLACK;  // three inward from the edge point (4, 10)
    EXPECT_FALSE(MakesFive(board, 4, 10, BLACK));
    board[8][10] = BLACK;
    EXPECT_TRUE(MakesFive(board, 4, 10, BLACK));

    BoardGrid corner;
    for (int k = 1; k <= 4; ++k)
        corner[22 - k][22 - k] = WHITE;
    EXPECT_TRUE(MakesFive(corner, 22, 22, WHITE));
    corner[18][18] = EMPTY;
    EXPECT_FALSE(MakesFive(corner, 22, 22, WHITE));
}

// MakesFive at an EMPTY point says exactly whether placing the stone gives HasFive, on boards
// where side has no five yet.
TEST(MakesFiveTest, AgreesWithHasFiveAfterPlacingTheStone) {
    std::mt19937 rng(11);
    int boards = 0;
    int fives = 0;
    while (boards < 300) {
        BoardGrid board = testing::RandomBoard(rng, 0.15 + 0.35 * (boards % 4) / 3);
        if (HasFive(board, BLACK) || HasFive(board, WHITE)) continue;
        ++boards;
        for (int x = kFirstPoint; x <= kLastPoint; ++x) {
            for (int y = kFirstPoint; y <= kLastPoint; ++y) {
                if (board[x][y] != EMPTY) continue;
                for (const int side : {BLACK, WHITE}) {
                    const bool predicted = MakesFive(board, x, y, side);
                    board[x][y] = side;
                    ASSERT_EQ(predicted, HasFive(board, side)) << x << "," << y;
                    board[x][y] = EMPTY;
                    fives += predicted;
                }
            }
        }
    }
    EXPECT_GT(fives, 100);  // the boards did exercise the positive case
}

}  // namespace
}  // namespace menrak
