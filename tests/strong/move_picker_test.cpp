/*
 * Draws small positions, loads them with black to move, scans the board into a BoardScan and has
 * PickMoves fill a list from that scan. The list is then held to an upper size, to a required
 * first move, or to an exact set of points, so both a missing and a surplus move fail.
 */
#include "strong/move_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "strong/board_scan.h"
#include "strong/position.h"
#include "strong_test_boards.h"

namespace menrak::strong {
namespace {

std::string Points(const MoveList& moves) {
    std::string text;
    for (const int cell : moves)
        text += std::to_string(XOf(cell)) + "," + std::to_string(YOf(cell)) + " ";
    return text;
}

// Black to move in each picture, drawn from (5, 5) on a 19 x 19 board.
TEST(MovePickerTest, ThreatsAreMetFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int table_move;                 // a cell, or -1
        std::vector<std::string> only;  // when not empty: exactly these points, any order
        int most;                       // at most this many moves
    };
    // In the second picture white holds 6,5 to 8,5, blocked at 5,5 and 9,5 next to the row or at
    // 4,5 and 10,5 one further out. Black's 5,7, 6,7 and 8,7 become a four at 7,7, 4,7 or 9,7,
    // which makes seven moves.
    const Case cases[] = {
        {"a four of white is blocked and nothing else tried",
         {"oooo.", ".....", "x.x.x"},
         -1,
         {"9,5"},
         1},
        {"an open three of white: the fours and the blocks only",
         {".ooo..", "......", "xx.x..", "......"},
         -1,
         {"5,5", "9,5", "4,5", "10,5", "7,7", "4,7", "9,7"},
         7},
        {"a quiet position: the table's move first, no more than the width",
         {"x.o", ".o.", "x.."},
         CellOf(12, 12),
         {},
         10},
    };
    for (const Case& c : cases) {
        Position position;
        position.Load(testing::StonesAt(5, 5, c.rows), BLACK);
        BoardScan scan;
        ScanBoard(position, scan);
        MoveList moves;
        PickMoves(position, scan, 10, c.table_move, moves);
        EXPECT_LE(moves.size, c.most) << c.what << ": " << Points(moves);
        if (c.table_move >= 0) {
            ASSERT_GT(moves.size, 0) << c.what;
            EXPECT_EQ(moves.cells[0], c.table_move) << c.what;
        }
        for (const std::string& point : c.only) {
            // The space closes the match on the right: "9,1 " is not found inside "9,15 ".
            EXPECT_NE(Points(moves).find(point + " "), std::string::npos)
                << c.what << ": " << point << " missing from " << Points(moves);
        }
        if (!c.only.empty()) {
            EXPECT_EQ(moves.size, static_cast<int>(c.only.size()))
                << c.what << ": " << Points(moves);
        }
    }
}

}  // namespace
}  // namespace menrak::strong
