#pragma once

#include <vector>

#include "board/board.h"

// The three rules that decide what a move does, written out literally on a plain rectangular
// board: slow and easy to check by eye. Fast searches keep their own forms of these rules and are
// tested against this one.

namespace menrak {

enum class Rule : int { kFreestyle = 0, kStandard = 1, kRenju = 4 };

// Whether value is one of the rules above (the protocol's INFO rule numbers).
bool IsKnownRule(int value);

// A rectangular board, stones in the cell codes EMPTY, BLACK and WHITE, x the column
// 0..width-1, y the row 0..height-1. Games are played on 5 x 5 to 22 x 22.
struct PlainBoard {
    int width = 0, height = 0;
    std::vector<int> cells;  // row-major, width*height, all EMPTY at first
    PlainBoard(int width, int height);
    int at(int x, int y) const;
    void set(int x, int y, int cell);
    bool Inside(int x, int y) const;
};

// What a stone of side on the empty point (x, y) does under rule:
//  - kWins: it makes a winning five for side: five or more in a row in free-style; exactly five
//    in standard; in renju exactly five for black (a five wins even where it also makes a
//    forbidden shape) and five or more for white.
//  - kForbidden (renju, black only): an overline (six or more), a double four, or a double
//    three, where a three counts only if a point that would make it an open four is itself not
//    forbidden, judged the same way (the recursive definition).
//  - kNothing otherwise, and for a point that is outside the board or not empty.
enum class MoveVerdict { kNothing, kWins, kForbidden };
MoveVerdict JudgeMove(const PlainBoard& board, Rule rule, int x, int y, int side);

}  // namespace menrak
