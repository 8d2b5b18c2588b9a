#pragma once

#include <array>

#include "strong/board_scan.h"
#include "strong/position.h"

// Which moves a node of the search tries, and in what order: the block of the opponent's five
// alone; against a threat of an unstoppable four (an open three) only the fours and the points
// that stop it; otherwise the best ranked points, the table's move first. The rank is what a
// stone makes for either side, and the history of moves that were good elsewhere in the search.

namespace menrak::strong {

struct MoveList {
    std::array<int, kMaxPointCount> cells;
    int size = 0;

    void Clear() { size = 0; }
    void Add(int cell) { cells[size++] = cell; }
    const int* begin() const { return cells.data(); }
    const int* end() const { return cells.data() + size; }
};

// For each side and cell, how often a move there cut a search short, weighted by depth.
class MoveHistory {
  public:
    void Clear() {
        for (auto& side : scores_)
            side.fill(0);
    }
    void Reward(int side, int cell, int depth) { scores_[side - 1][cell] += depth * depth; }
    int Score(int side, int cell) const { return scores_[side - 1][cell]; }

  private:
    std::array<std::array<int, kCellCount>, 2> scores_{};
};

// The moves of a node of position, whose scan has been made: at most width of them, the table's
// move first when it is empty.
void PickMoves(const Position& position, BoardScan& scan, int width, int table_move,
               const MoveHistory& history, MoveList& moves);

}  // namespace menrak::strong
