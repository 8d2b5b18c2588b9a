#include "strong/forbidden_point.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/rule.h"
#include "strong/position.h"
#include "strong_test_boards.h"

// What the strong board says a stone does (a winning five, a forbidden point, nothing), compared
// with the literal rules of board/rule.h on every empty point of many positions.

namespace menrak::strong {
namespace {

// The verdict of the strong board: a five from the line shapes, else for black under renju the
// fast check of forbidden points.
MoveVerdict FastVerdict(const Position& position, int cell, int side) {
    if (position.ShapesAt(cell, side).Five()) return MoveVerdict::kWins;
    if (position.rule() == Rule::kRenju && side == BLACK && IsForbidden(position, cell))
        return MoveVerdict::kForbidden;
    return MoveVerdict::kNothing;
}

// Every empty point of the stones, for both sides, judged both ways; the number of points
// judged forbidden is added to forbidden.
void ExpectSameVerdicts(const GameSetup& setup, const std::vector<Stone>& stones,
                        const std::string& where, int& forbidden) {
    Position position(setup);
    position.Load(stones, BLACK);
    PlainBoard plain(setup.width, setup.height);
    for (const Stone& stone : stones)
        plain.set(stone.x, stone.y, stone.side);
    for (const int cell : position.playable_cells()) {
        if (position.at(cell) != kEmptyCode) continue;
        for (const int side : {BLACK, WHITE}) {
            const MoveVerdict literal = JudgeMove(plain, setup.rule, XOf(cell), YOf(cell), side);
            ASSERT_EQ(FastVerdict(position, cell, side), literal)
                << where << ": point " << XOf(cell) << "," << YOf(cell) << " side " << side;
            forbidden += literal == MoveVerdict::kForbidden;
        }
    }
}

// Random positions crowded with black stones, where overlines, double fours and double threes
// (and threes whose open fours are forbidden) are common, on boards of several sizes and shapes
// and under each rule.
TEST(ForbiddenPointTest, AgreesWithTheLiteralRulesOnRandomPositions) {
    const GameSetup setups[] = {
        {15, 15, Rule::kRenju},   {5, 5, Rule::kRenju},       {22, 22, Rule::kRenju},
        {9, 17, Rule::kRenju},    {20, 7, Rule::kRenju},      {15, 15, Rule::kStandard},
        {12, 8, Rule::kStandard}, {19, 19, Rule::kFreestyle}, {6, 11, Rule::kFreestyle},
    };
    std::mt19937 rng(24);
    int renju_forbidden = 0;
    for (const GameSetup& setup : setups) {
        for (int round = 0; round < 40; ++round) {
            // A patch of the board filled at random, black twice as often as white.
            std::uniform_int_distribution<int> fill(0, 99);
            const int density = 20 + fill(rng) / 3;
            std::vector<Stone> stones;
            for (int x = 0; x < setup.width; ++x) {
                for (int y = 0; y < setup.height; ++y) {
                    const int roll = fill(rng);
                    if (roll < density * 2 / 3)
                        stones.push_back({x, y, BLACK});
                    else if (roll < density)
                        stones.push_back({x, y, WHITE});
                }
            }
            int forbidden = 0;
            ExpectSameVerdicts(setup, stones,
                               std::to_string(setup.width) + "x" + std::to_string(setup.height) +
                                   " rule " + std::to_string(static_cast<int>(setup.rule)) +
                                   " round " + std::to_string(round),
                               forbidden);
            if (HasFatalFailure()) return;
            renju_forbidden += forbidden;
        }
    }
    // The positions are worth comparing only if they hold many forbidden points.
    EXPECT_GT(renju_forbidden, 1000);
}

TEST(ForbiddenPointTest, AgreesWithTheLiteralRulesOnDrawnPositions) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int x, y;  // the point judged for black under renju
        MoveVerdict verdict;
    };
    const Case cases[] = {
        {"an overline", {"XXX.XX"}, 3, 0, MoveVerdict::kForbidden},
        {"a five beside an overline wins",
         {"XXX.XX", "...X", "...X", "...X", "...X"},
         3,
         0,
         MoveVerdict::kWins},
        {"a double four",
         {"..XXX.", "......", ".....X", ".....X", ".....X"},
         5,
         0,
         MoveVerdict::kForbidden},
        {"two fours on one line", {"X.X.X.X"}, 3, 0, MoveVerdict::kForbidden},
        {"a double three",
         {"......", "..XX..", "......", ".X....", ".X....", "......"},
         1,
         1,
         MoveVerdict::kForbidden},
        {"a four and a three",
         {"......", "XXX...", "......", "...X..", "...X..", "......"},
         3,
         1,
         MoveVerdict::kNothing},
        // The row's three would become an open four at 2,3 or 6,3, each an overline.
        {"a double three of which one three is false",
         {"..X...X.", "..X...X.", "..X...X.", "....XX..", "..XX..X.", "..XX..X."},
         3,
         3,
         MoveVerdict::kNothing},
        {"threes against the edge are none",
         {".XX...", "......", "X.....", "X....."},
         0,
         0,
         MoveVerdict::kNothing},
    };
    for (const Case& c : cases) {
        const std::vector<Stone> stones = testing::StonesAt(0, 0, c.rows);
        const GameSetup setup{15, 15, Rule::kRenju};
        Position position(setup);
        position.Load(stones, BLACK);
        PlainBoard plain(15, 15);
        for (const Stone& stone : stones)
            plain.set(stone.x, stone.y, stone.side);
        EXPECT_EQ(JudgeMove(plain, Rule::kRenju, c.x, c.y, BLACK), c.verdict) << c.what;
        EXPECT_EQ(FastVerdict(position, CellOf(c.x, c.y), BLACK), c.verdict) << c.what;
        int forbidden = 0;
        ExpectSameVerdicts(setup, stones, c.what, forbidden);
    }
}

}  // namespace
}  // namespace menrak::strong
