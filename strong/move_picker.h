#pragma once

#include <array>

#include "strong/board_scan.h"
#include "strong/position.h"

// Which moves a node of the search tries, and in what order: the block of the opponent's five
// alone; against a threat of an unstoppable four (an open three) only the fours and the points
// that stop it; otherwise the best ranked points, the table's move first. The rank is what a
// stone makes for either side.

namespace menrak::strong {

struct MoveList {
    std::array<int, kMaxPointCount> cells;
    int size = 0;

    void Clear() { size = 0; }
    void Add(int cell) { cells[size++] = cell; }
    const int* begin() const { return cells.data(); }
    const int* end() const { return cells.data() + size; }
};

// The most moves a node of a null window tries with depth plies left: three and depth^1.32, at
// most 30. Near the leaves the best ranked rarely miss, and the plies saved go further up.
int NodeWidth(int depth);

// The moves of a node of position, whose scan has been made: at most width of them, the table's
// move first when it is empty.
void PickMoves(const Position& position, BoardScan& scan, int width, int table_move,
               MoveList& moves);

}  // namespace menrak::strong
