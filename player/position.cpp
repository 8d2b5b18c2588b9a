#include "player/position.h"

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
    if (width_ != kPointsPerSide || height_ != kPointsPerSide) return grid;
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y)
            grid[x + kFirstPoint][y + kFirstPoint] = At(x, y);
    }
    return grid;
}

}  // namespace menrak::player
