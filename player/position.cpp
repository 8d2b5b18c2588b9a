/*
 * Moves stones between a 0-based position and the 19 x 19 grid, shifting by kFirstPoint each way,
 * and finds a side that has won by putting each stone before the move judge again.
 */
#include "player/position.h"

#include "board/rule.h"

namespace menrak::player {

Position Position::FromGrid(const BoardGrid& grid) {
    Position position;
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y)
            position.Set(x, y, grid[x + kFirstPoint][y + kFirstPoint]);
    }
    return position;
}

BoardGrid Position::ToGrid() const {
    BoardGrid grid;
    // Any other size returns the grid without copying a stone; the rule is not looked at.
    if (width_ != kPointsPerSide || height_ != kPointsPerSide) return grid;
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y)
            grid[x + kFirstPoint][y + kFirstPoint] = At(x, y);
    }
    return grid;
}

int Position::Winner() const {
    PlainBoard board(width_, height_);
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y)
            board.set(x, y, At(x, y));
    }
    // A stone is part of a winning row when putting it back on its empty point wins.
    const auto rule = static_cast<menrak::Rule>(static_cast<int>(rule_));
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const int side = board.at(x, y);
            if (side != BLACK && side != WHITE) continue;
            // The judge is asked about a move on an empty point, so the stone is lifted, then put
            // back before the next one is judged on the full board.
            board.set(x, y, EMPTY);
            const bool wins = JudgeMove(board, rule, x, y, side) == MoveVerdict::kWins;
            board.set(x, y, side);
            if (wins) return side;
        }
    }
    return EMPTY;
}

}  // namespace menrak::player
