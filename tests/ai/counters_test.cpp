#include "ai/counters.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/test_boards.h"

namespace menrak {
namespace {

using testing::kAllDirections;
using testing::kLines;

// --- Counts written straight from the definitions, one window or shape at a time. ---

int CellAt(const BoardGrid& b, int x, int y, Direction d, int k) {
    return b[x + k * d.dx][y + k * d.dy];
}

// Windows of five through P in which, of the four cells other than P, three hold side and one
// is EMPTY.
int BruteFours(const BoardGrid& b, int x, int y, int side) {
    if (b[x][y] != EMPTY) return 0;
    int count = 0;
    for (const Direction d : kLines) {
        for (int start = -4; start <= 0; ++start) {
            int stones = 0;
            int empties = 0;
            for (int k = start; k < start + 5; ++k) {
                if (k == 0) continue;
                stones += CellAt(b, x, y, d, k) == side;
                empties += CellAt(b, x, y, d, k) == EMPTY;
            }
            count += stones == 3 && empties == 1;
        }
    }
    return count;
}

// Shapes in which P stands for one of the stones; '_' must be EMPTY, 'X' must hold side.
int BruteShapes(const BoardGrid& b, int x, int y, int side,
                const std::vector<std::string>& shapes) {
    if (b[x][y] != EMPTY) return 0;
    int count = 0;
    for (const Direction d : kLines) {
        for (const std::string& shape : shapes) {
            const int length = static_cast<int>(shape.size());
            for (int p = 0; p < length; ++p) {  // P at index p of the shape
                if (shape[p] != 'X') continue;
                bool holds = true;
                for (int i = 0; i < length && holds; ++i) {
                    if (i == p) continue;
                    const int cell = CellAt(b, x, y, d, i - p);
                    holds = shape[i] == 'X' ? cell == side : cell == EMPTY;
                }
                count += holds;
            }
        }
    }
    return count;
}

int BruteThrees(const BoardGrid& b, int x, int y, int side) {
    return BruteShapes(b, x, y, side, {"_XXX_", "_X_XX_", "_XX_X_"});
}

int BruteTwos(const BoardGrid& b, int x, int y, int side) {
    return BruteShapes(b, x, y, side, {"_XX_", "_X_X_"});
}

// --- Single lines through P = (13, 13), read along all eight directions, for both colours. ---

struct LineCase {
    const char* line;  // nine cells k = -4..4, 'o' at the centre
    int fours;
    int threes;
    int twos;
};

const LineCase kLineCases[] = {
    {"____oXXX_", 2, 0, 0}, {"___YoXXX_", 1, 0, 0}, {"____oXXXY", 1, 0, 0}, {"____o_XXX", 1, 0, 0},
    {"XXX_o____", 1, 0, 0}, {"__XXoXX__", 2, 0, 0}, {"____oXXXX", 1, 0, 0}, {"XXXXoXXX_", 1, 0, 0},
    {"XXXYo____", 0, 0, 0}, {"XXX_oXXX_", 5, 0, 0}, {"____oXX__", 0, 1, 0}, {"___XoX___", 0, 1, 0},
    {"__XXo____", 0, 1, 0}, {"__X_oX___", 0, 1, 1}, {"___Xo_X__", 0, 1, 1}, {"____oXX_Y", 0, 1, 0},
    {"Y_XXo____", 0, 1, 0}, {"___YoXX__", 0, 0, 0}, {"_YXXo_X__", 1, 0, 0}, {"___XoXX__", 2, 0, 0},
    {"__XXoX___", 2, 0, 0}, {"X_X_o____", 0, 0, 1}, {"___XoX_X_", 1, 1, 0}, {"_XX_o_XX_", 0, 2, 0},
    {"X_X_oX_X_", 0, 2, 1}, {"_X_Xo_X__", 0, 2, 1}, {"____oX___", 0, 0, 1}, {"____o_X__", 0, 0, 1},
    {"___Xo____", 0, 0, 1}, {"__X_o____", 0, 0, 1}, {"____oX_X_", 0, 1, 1}, {"____oX_Y_", 0, 0, 1},
    {"___YoX___", 0, 0, 0}, {"____oXY__", 0, 0, 0}, {"____o_XY_", 0, 0, 0}, {"____o__X_", 0, 0, 0},
    {"_X__o____", 0, 0, 0}, {"__X_o_X__", 0, 0, 2}, {"X_X_o_X_X", 0, 0, 2},
};

TEST(CountersTest, SingleLinesInEveryDirectionAndColour) {
    for (const LineCase& c : kLineCases) {
        for (const Direction d : kAllDirections) {
            for (const int side : {BLACK, WHITE}) {
                BoardGrid board;
                testing::PutLine(board, 13, 13, d, c.line, side);
                const std::string where = std::string(c.line) + " along (" + std::to_string(d.dx) +
                                          "," + std::to_string(d.dy) + ")";
                EXPECT_EQ(CountFours(board, 13, 13, side), c.fours) << where;
                EXPECT_EQ(CountThrees(board, 13, 13, side), c.threes) << where;
                EXPECT_EQ(CountTwos(board, 13, 13, side), c.twos) << where;
                // The same stones belong to the other side's opponent: nothing for it.
                const int other = Opponent(side);
                EXPECT_EQ(CountFours(board, 13, 13, other), 0) << where;
                EXPECT_EQ(CountThrees(board, 13, 13, other), 0) << where;
                EXPECT_EQ(CountTwos(board, 13, 13, other), 0) << where;
            }
        }
    }
}

TEST(CountersTest, AllFourLinesAtOnceReachTheMaximum) {
    struct Case {
        const char* line;
        int (*counter)(const BoardGrid&, int, int, int);
        int expected;
    };
    const Case cases[] = {
        {"XXX_oXXX_", CountFours, 20},
        {"_XX_o_XX_", CountThrees, 8},
        {"__X_o_X__", CountTwos, 8},
    };
    for (const Case& c : cases) {
        BoardGrid board;
        for (const Direction d : kLines)
            testing::PutLine(board, 13, 13, d, c.line, WHITE);
        EXPECT_EQ(c.counter(board, 13, 13, WHITE), c.expected) << c.line;
        EXPECT_EQ(c.counter(board, 13, 13, BLACK), 0) << c.line;
    }
}

TEST(CountersTest, OccupiedPointCountsNothing) {
    BoardGrid board;
    testing::PutLine(board, 13, 13, dir::E, "XXX_oXXX_", BLACK);
    testing::PutLine(board, 13, 13, dir::S, "_XX_o_XX_", BLACK);
    for (const int stone : {BLACK, WHITE}) {
        board[13][13] = stone;
        for (const int side : {BLACK, WHITE}) {
            EXPECT_EQ(CountFours(board, 13, 13, side), 0);
            EXPECT_EQ(CountThrees(board, 13, 13, side), 0);
            EXPECT_EQ(CountTwos(board, 13, 13, side), 0);
        }
    }
}

// The margin reads EMPTY: shapes that reach the edge count as open there.
TEST(CountersTest, EdgesReadAsOpenSpace) {
    struct Case {
        int x, y;
        std::vector<std::pair<int, int>> own, other;
        int fours, threes, twos;
    };
    const Case cases[] = {
        {4, 10, {{5, 10}, {6, 10}, {7, 10}}, {}, 2, 0, 0},
        {4, 10, {{5, 10}, {6, 10}, {7, 10}}, {{8, 10}}, 1, 0, 0},
        {22, 22, {{21, 21}, {20, 20}, {19, 19}}, {}, 2, 0, 0},
        {4, 10, {{5, 10}, {6, 10}}, {}, 0, 1, 0},
        {4, 10, {{5, 10}, {6, 10}}, {{7, 10}}, 0, 0, 0},
        {4, 10, {{5, 10}, {6, 10}}, {{8, 10}}, 0, 1, 0},
        {22, 22, {{21, 21}, {20, 20}}, {}, 0, 1, 0},
        {4, 10, {{5, 10}}, {}, 0, 0, 1},
        {4, 10, {{6, 10}}, {}, 0, 0, 1},
        {22, 22, {{21, 21}}, {}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        BoardGrid board;
        for (auto [x, y] : c.own)
            board[x][y] = BLACK;
        for (auto [x, y] : c.other)
            board[x][y] = WHITE;
        EXPECT_EQ(CountFours(board, c.x, c.y, BLACK), c.fours) << c.x << "," << c.y;
        EXPECT_EQ(CountThrees(board, c.x, c.y, BLACK), c.threes) << c.x << "," << c.y;
        EXPECT_EQ(CountTwos(board, c.x, c.y, BLACK), c.twos) << c.x << "," << c.y;
    }
}

TEST(CountersTest, LoneStoneGivesTwosAtTheSixteenNearPoints) {
    BoardGrid board;
    board[13][13] = WHITE;
    int points_with_a_two = 0;
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            const int dx = x - 13, dy = y - 13;
            const bool near = (dx == 0 || dy == 0 || dx == dy || dx == -dy) &&
                              std::max(std::abs(dx), std::abs(dy)) <= 2 && (dx || dy);
            const int twos = CountTwos(board, x, y, WHITE);
            EXPECT_EQ(twos, near ? 1 : 0) << x << "," << y;
            points_with_a_two += twos != 0;
        }
    }
    EXPECT_EQ(points_with_a_two, 16);
}

// Every counter against its definition at every point of a few hundred random boards, from
// sparse to crowded, for both sides.
TEST(CountersTest, AgreeWithTheirDefinitionsOnRandomBoards) {
    std::mt19937 rng(2024);
    for (int i = 0; i < 300; ++i) {
        const BoardGrid board = testing::RandomBoard(rng, 0.05 + 0.8 * (i % 10) / 9.0);
        for (int x = kFirstPoint; x <= kLastPoint; ++x) {
            for (int y = kFirstPoint; y <= kLastPoint; ++y) {
                for (const int side : {BLACK, WHITE}) {
                    ASSERT_EQ(CountFours(board, x, y, side), BruteFours(board, x, y, side))
                        << "board " << i << " at " << x << "," << y;
                    ASSERT_EQ(CountThrees(board, x, y, side), BruteThrees(board, x, y, side))
                        << "board " << i << " at " << x << "," << y;
                    ASSERT_EQ(CountTwos(board, x, y, side), BruteTwos(board, x, y, side))
                        << "board " << i << " at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace menrak
