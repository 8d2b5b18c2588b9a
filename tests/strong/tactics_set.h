#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "board/board.h"

// The tactics suite of bench/tactics/: positions with known answers. The list set.txt names one
// position a line,
//   <name> <side to move: black|white> <kind> <answer> [<answer>...]
// where the board is <name>.txt beside it (board text, see board/board_text.h), the kind is win
// (any answer listed wins), defend (one of the answers must be played), five or block, and each
// answer is a point x,y counted from 0, column first. Lines starting with '#' and blank lines
// are skipped.

namespace menrak::strong::testing {

struct TacticsPosition {
    std::string name;
    int side = 0;
    std::string kind;
    std::vector<std::pair<int, int>> answers;  // protocol points
    BoardGrid board;
};

// What tests print of a position: its name.
inline void PrintTo(const TacticsPosition& position, std::ostream* out) {
    *out << position.name;
}

// Reads the list and its boards from dir into positions. On a fault returns false with error
// naming the file and line.
bool LoadTactics(const std::string& dir, std::vector<TacticsPosition>& positions,
                 std::string& error);

// Reads one line of the list (without its board) into position; false with error when it is
// not one.
bool ParseTacticsLine(const std::string& line, TacticsPosition& position, std::string& error);

}  // namespace menrak::strong::testing
