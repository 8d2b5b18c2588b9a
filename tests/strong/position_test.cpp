#include "strong/position.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "strong_test_boards.h"

namespace menrak::strong {
namespace {

BoardGrid GridOf(const Position& position) {
    BoardGrid board;
    for (const int cell : PlayableCells()) {
        if (position.at(cell) != kEmptyCode) board[XOf(cell)][YOf(cell)] = position.at(cell);
    }
    return board;
}

// Every shape, the key and the near marks of position equal those of the same stones loaded
// afresh: what Play and Undo keep up to date is what the cells say.
void ExpectSameAsLoaded(const Position& position) {
    Position fresh;
    fresh.Load(GridOf(position), position.side_to_move());
    ASSERT_EQ(position.hash(), fresh.hash());
    const NearArea& area = position.near_area();
    const NearArea& fresh_area = fresh.near_area();
    ASSERT_EQ(area.first_x, fresh_area.first_x);
    ASSERT_EQ(area.last_x, fresh_area.last_x);
    ASSERT_EQ(area.first_y, fresh_area.first_y);
    ASSERT_EQ(area.last_y, fresh_area.last_y);
    for (const int cell : PlayableCells()) {
        ASSERT_EQ(position.IsNearStones(cell), fresh.IsNearStones(cell)) << cell;
        // Every point near a stone lies in the near area.
        if (position.IsNearStones(cell)) {
            ASSERT_GE(XOf(cell), area.first_x);
            ASSERT_LE(XOf(cell), area.last_x);
            ASSERT_GE(YOf(cell), area.first_y);
            ASSERT_LE(YOf(cell), area.last_y);
        }
        for (int line = 0; line < kLineCount; ++line) {
            for (int side : {BLACK, WHITE}) {
                ASSERT_EQ(position.ShapeAt(cell, side, line), fresh.ShapeAt(cell, side, line))
                    << "cell " << cell << " line " << line;
            }
        }
    }
}

TEST(PositionTest, PlayAndUndoKeepShapesKeysAndHashAsTheCellsSay) {
    std::mt19937 rng(7);
    Position position;
    std::vector<std::uint64_t> hashes;
    std::vector<int> empty(PlayableCells().begin(), PlayableCells().end());
    for (int move = 0; move < 120; ++move) {
        std::uniform_int_distribution<std::size_t> pick(0, empty.size() - 1);
        const std::size_t i = pick(rng);
        hashes.push_back(position.hash());
        position.Play(empty[i]);
        empty.erase(empty.begin() + static_cast<long>(i));
        if (move % 20 == 19) ExpectSameAsLoaded(position);
    }
    // The edges and corners are where a key reads the wall.
    for (int move = 119; move >= 0; --move) {
        position.Undo();
        ASSERT_EQ(position.hash(), hashes[move]);
        if (move % 30 == 0) ExpectSameAsLoaded(position);
    }
    EXPECT_EQ(position.stone_count(), 0);
}

TEST(PositionTest, TheSideToMoveIsPartOfTheKey) {
    const BoardGrid board = testing::Drawn(9, 9, {"xo"});
    Position black;
    Position white;
    black.Load(board, BLACK);
    white.Load(board, WHITE);
    EXPECT_NE(black.hash(), white.hash());
    const std::uint64_t before = black.hash();
    black.Play(CellOf(kFirstPoint, kFirstPoint));
    EXPECT_EQ(black.side_to_move(), WHITE);
    black.Undo();
    EXPECT_EQ(black.side_to_move(), BLACK);
    EXPECT_EQ(black.hash(), before);
}

TEST(PositionTest, ShapesAtTheEdgeSeeTheWall) {
    // Three black stones along the top edge from the corner: the corner's four is closed by the
    // wall, not open.
    Position position;
    position.Load(testing::Drawn(1, 0, {"xxx"}), BLACK);
    const int corner = CellOf(kFirstPoint, kFirstPoint);
    EXPECT_EQ(position.ShapeAt(corner, BLACK, 0), Shape::kClosedFour);
    EXPECT_EQ(position.ShapeAt(CellOf(kFirstPoint + 4, kFirstPoint), BLACK, 0), Shape::kOpenFour);
}

}  // namespace
}  // namespace menrak::strong
