/*
 * Drives a Position through Play, Undo and Load and compares what it keeps incrementally with what
 * its cells give. Most of this rests on Check, which returns an empty string when all agrees and
 * otherwise a report of the first mismatch. Because a check that missed errors would let the
 * random games pass, another test corrupts the private state through PositionTestAccess and
 * expects the matching report.
 */
#include "strong/position.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "strong_test_boards.h"

namespace menrak::strong {

// The tests break what a position keeps, to see its check name it.
struct PositionTestAccess {
    // A key holds two bits for each neighbouring cell, so flipping the low bit at step 1 changes
    // the code of the next cell along the line and of no other.
    static void BreakKey(Position& position, int cell, int line) {
        position.line_keys_[cell][line] ^= 1u << (2 * DigitOfStep(1));
    }
    static void BreakHash(Position& position) { position.hash_ ^= 1; }
    static void BreakNear(Position& position, int cell) { ++position.near_[cell]; }
    static void BreakValue(Position& position, int cell) { ++position.values_[cell][0]; }
    static void BreakCombination(Position& position, int cell) {
        // Index 1 is side 2 in the report. With two stones on the board no point can truly be a
        // five, so this value is sure to differ from the right one.
        position.combinations_[cell][1] = Combination::kFive;
    }
    static void BreakCombinationCount(Position& position) {
        ++position.combination_counts_[0][static_cast<int>(Combination::kFour)];
    }
};

namespace {

// Random stones on boards of every size and rule, played and taken back: after each the
// position's own check finds what it keeps equal to what the cells say, and taking every stone
// back gives each earlier key again.
TEST(PositionTest, PlayAndUndoKeepEverythingAsTheCellsSay) {
    const GameSetup setups[] = {
        {19, 19, Rule::kFreestyle}, {5, 5, Rule::kRenju},     {22, 22, Rule::kStandard},
        {15, 15, Rule::kRenju},     {7, 20, Rule::kStandard}, {20, 6, Rule::kFreestyle},
    };
    std::mt19937 rng(7);
    for (const GameSetup& setup : setups) {
        const std::string where = std::to_string(setup.width) + "x" + std::to_string(setup.height) +
                                  " rule " + std::to_string(static_cast<int>(setup.rule));
        Position position(setup);
        ASSERT_EQ(position.Check(), "") << where;
        std::vector<std::uint64_t> hashes;
        std::vector<int> empty(position.playable_cells().begin(), position.playable_cells().end());
        // Small boards are filled completely: 5x5 stops at 25 stones and 20x6 at exactly 120,
        // while 7x20 leaves 20 of its 140 points empty.
        const int moves = std::min<int>(120, static_cast<int>(empty.size()));
        for (int move = 0; move < moves; ++move) {
            std::uniform_int_distribution<std::size_t> pick(0, empty.size() - 1);
            const std::size_t i = pick(rng);
            // Saved before the stone is played, so hashes[n] is the key with n stones on the
            // board, which is what the undo loop compares after taking stone n + 1 back.
            hashes.push_back(position.hash());
            position.Play(empty[i]);
            empty.erase(empty.begin() + static_cast<long>(i));
            ASSERT_EQ(position.Check(), "") << where << " after " << move + 1 << " stones";
        }
        for (int move = moves - 1; move >= 0; --move) {
            position.Undo();
            ASSERT_EQ(position.hash(), hashes[move]) << where;
            ASSERT_EQ(position.Check(), "") << where << " back at " << move << " stones";
        }
        EXPECT_EQ(position.stone_count(), 0);
    }
}

TEST(PositionTest, TheCheckNamesWhatBroke) {
    Position position(GameSetup{9, 9, Rule::kStandard});
    position.Play(CellOf(4, 4));
    position.Play(CellOf(5, 4));
    const int cell = CellOf(2, 4);
    struct Case {
        void (*breaks)(Position&, int);
        const char* report;
    };
    // The key of 2,4 along the row: black two steps on and white three steps on give 24 in the
    // middle of 3240f, and the empty cell one step on is the 0 bits beside them. Flipping its low
    // bit adds 100 in hex, hence 3250f.
    const Case cases[] = {
        {[](Position& p, int c) { PositionTestAccess::BreakKey(p, c, 0); },
         "point 2,4 line 0 has key 3250f, the cells give 3240f"},
        {[](Position& p, int) { PositionTestAccess::BreakHash(p); }, "the Zobrist key is"},
        {[](Position& p, int c) { PositionTestAccess::BreakNear(p, c); },
         "point 2,4 counts 2 stones near it, the cells 1"},
        {[](Position& p, int c) { PositionTestAccess::BreakValue(p, c); }, "point 2,4 has value"},
        {[](Position& p, int c) { PositionTestAccess::BreakCombination(p, c); },
         "point 2,4 has code five for side 2, its shapes give"},
        {[](Position& p, int) { PositionTestAccess::BreakCombinationCount(p); },
         "side 1 counts 1 empty points of code four, the points give 0"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one breakage cannot hide behind the report of an
        // earlier one.
        Position broken = position;
        c.breaks(broken, cell);
        const std::string report = broken.Check();
        // Only the start is compared, as some reports go on with values that the case does not
        // spell out.
        EXPECT_EQ(report.substr(0, std::string(c.report).size()), c.report) << report;
    }
}

TEST(PositionTest, TheSideToMoveIsPartOfTheKey) {
    const BoardGrid board = testing::Drawn(9, 9, {"xo"});
    Position black;
    Position white;
    black.Load(board, BLACK);
    white.Load(board, WHITE);
    EXPECT_NE(black.hash(), white.hash());
    const std::uint64_t before = black.hash();
    black.Play(CellOf(0, 0));
    EXPECT_EQ(black.side_to_move(), WHITE);
    black.Undo();
    EXPECT_EQ(black.side_to_move(), BLACK);
    EXPECT_EQ(black.hash(), before);
}

TEST(PositionTest, ShapesAtTheEdgesSeeTheWall) {
    // Three black stones along the top edge from the corner: the corner's four is closed by the
    // wall, not open. On a board 7 wide the far edge closes the same row too.
    Position position;
    position.Load(testing::Drawn(1, 0, {"xxx"}), BLACK);
    EXPECT_EQ(position.ShapeAt(CellOf(0, 0), BLACK, 0), Shape::kClosedFour);
    EXPECT_EQ(position.ShapeAt(CellOf(4, 0), BLACK, 0), Shape::kOpenFour);

    Position narrow(GameSetup{6, 9, Rule::kFreestyle});
    const Stone stones[] = {{2, 8, BLACK}, {3, 8, BLACK}, {4, 8, BLACK}};
    narrow.Load(stones, BLACK);
    // Columns run from 0 to 5 here. A stone at 1 makes 1 to 4 with both 0 and 5 free to complete
    // five; a stone at 5 makes 2 to 5 against the wall, leaving only 1.
    EXPECT_EQ(narrow.ShapeAt(CellOf(1, 8), BLACK, 0), Shape::kOpenFour);
    EXPECT_EQ(narrow.ShapeAt(CellOf(5, 8), BLACK, 0), Shape::kClosedFour);
    EXPECT_EQ(narrow.ShapeAt(CellOf(5, 8), BLACK, 1), Shape::kNone);
}

}  // namespace
}  // namespace menrak::strong
