/*
 * Checks the code a position keeps for each empty point and side, naming what a stone there would
 * make on all its lines together. One test loads small drawn boards and asks for the code at the
 * marked point. The other plays and takes back stones and expects the tallies per code to follow.
 */
#include "strong/combination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strong/position.h"
#include "strong_test_boards.h"

namespace menrak::strong {
namespace {

// Each picture has a '+' on an empty point: the code of a stone of side there, as the position
// keeps it. The stones are drawn on a 15 x 15 board from (3, 3).
struct Case {
    const char* name;
    Rule rule;
    int side;
    // In these pictures x is a black stone and o a white one.
    std::vector<std::string> rows;
    Combination expected;
};

TEST(CombinationTest, EachPointIsNamedByWhatItsLinesMakeTogether) {
    // The whole picture decides the code. In "two closed fours" the row and the column each give
    // white a four blocked at one end by x, yet together they count as a winning four. The same
    // double three is a different code for black and for white under renju.
    const Case cases[] = {
        {"lonely stone", Rule::kFreestyle, BLACK, {"x.+"}, Combination::kOpenTwo},
        {"two open twos", Rule::kFreestyle, BLACK, {"x.+", "...", "..x"}, Combination::kDoubleTwo},
        {"closed three", Rule::kFreestyle, BLACK, {"oxx+.."}, Combination::kClosedThree},
        {"open three", Rule::kFreestyle, BLACK, {".xx+.."}, Combination::kOpenThree},
        {"three and two",
         Rule::kFreestyle,
         BLACK,
         {".xx+..", "......", "...x.."},
         Combination::kThreePlus},
        {"double three",
         Rule::kFreestyle,
         BLACK,
         {".xx+..", "...x..", "...x..", "......"},
         Combination::kDoubleThree},
        {"closed four", Rule::kFreestyle, WHITE, {"xooo+."}, Combination::kFour},
        {"four and open three",
         Rule::kFreestyle,
         WHITE,
         {"xooo+.", "......", "....o.", "....o.", "......"},
         Combination::kFourThree},
        {"open four", Rule::kFreestyle, WHITE, {".ooo+."}, Combination::kWinningFour},
        {"two closed fours",
         Rule::kFreestyle,
         WHITE,
         {"xooo+", "....o", "....o", "....o", "....x"},
         Combination::kWinningFour},
        {"five", Rule::kFreestyle, BLACK, {"xx+xx"}, Combination::kFive},
        {"overline is no five where six do not win",
         Rule::kStandard,
         BLACK,
         {"xxx+xx"},
         Combination::kNothing},
        {"black's double three under renju",
         Rule::kRenju,
         BLACK,
         {".xx+..", "...x..", "...x..", "......"},
         Combination::kMaybeForbidden},
        {"white's double three under renju",
         Rule::kRenju,
         WHITE,
         {".oo+..", "...o..", "...o..", "......"},
         Combination::kDoubleThree},
    };
    for (const Case& c : cases) {
        Position position(GameSetup{15, 15, c.rule});
        position.Load(testing::StonesAt(3, 3, c.rows), BLACK);
        // Stays negative if a picture has no '+', which the assertion below catches before the
        // value is used as a cell.
        int plus = -1;
        for (int row = 0; row < static_cast<int>(c.rows.size()); ++row) {
            const auto column = c.rows[row].find('+');
            // The offset must match the one given to StonesAt: in "x.+" the mark is at column 2 of
            // row 0, so the cell is (5, 3).
            if (column != std::string::npos) plus = CellOf(3 + static_cast<int>(column), 3 + row);
        }
        ASSERT_GE(plus, 0) << c.name;
        // Comparing names instead of enum values makes a failure print readable words.
        EXPECT_STREQ(CombinationName(position.CombinationAt(plus, c.side)),
                     CombinationName(c.expected))
            << c.name;
    }
}

// The counts of codes cover the empty points only: a stone takes its point out of them and
// taking it back puts the point in again.
TEST(CombinationTest, CountsCoverTheEmptyPoints) {
    Position position(GameSetup{9, 9, Rule::kFreestyle});
    // Adds up the tallies of all codes, kNothing included. Each empty point has one code per side,
    // so the sum is the number of empty points.
    const auto total = [&](int side) {
        int sum = 0;
        for (int code = 0; code < kCombinationCount; ++code)
            sum += position.CombinationCount(side, static_cast<Combination>(code));
        return sum;
    };
    EXPECT_EQ(total(BLACK), 81);
    // The sides alternate, so black gets (4, 4) and (4, 5) and white (5, 5). Three of the 81
    // points are gone for both sides alike.
    position.Play(CellOf(4, 4));
    position.Play(CellOf(5, 5));
    position.Play(CellOf(4, 5));
    EXPECT_EQ(total(BLACK), 78);
    EXPECT_EQ(total(WHITE), 78);
    // (4, 2), (4, 3), (4, 6) and (4, 7) make an open three of the column
    EXPECT_EQ(position.CombinationCount(BLACK, Combination::kOpenThree), 4);
    EXPECT_EQ(position.Check(), "");
    // Takes back black's (4, 5). A lone black stone is left, so no point makes an open three, and
    // 81 - 2 = 79 points are empty.
    position.Undo();
    EXPECT_EQ(position.CombinationCount(BLACK, Combination::kOpenThree), 0);
    EXPECT_EQ(total(WHITE), 79);
}

}  // namespace
}  // namespace menrak::strong
