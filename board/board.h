#pragma once

// The board of the game: 19 x 19 playable points inside a grid of 27 x 27 cells.

namespace menrak {

// Cell codes. They are distinct single bits, so "do all these cells hold side s?" is one
// bitwise AND of the cells and s: non-zero exactly when every cell equals s.
constexpr int BLACK = 1;
constexpr int WHITE = 2;
constexpr int EMPTY = 4;

constexpr int Opponent(int side) {
    return 3 - side;
}

constexpr int kGridSize = 27;
constexpr int kFirstPoint = 4;  // the lowest playable index on either axis
constexpr int kLastPoint = 22;  // the highest
constexpr int kPointsPerSide = kLastPoint - kFirstPoint + 1;
constexpr int kPointCount = kPointsPerSide * kPointsPerSide;

constexpr bool IsPlayable(int x, int y) {
    return x >= kFirstPoint && x <= kLastPoint && y >= kFirstPoint && y <= kLastPoint;
}

// The grid, indexed board[x][y] with x the column (growing to the right) and y the row (growing
// downwards). Only playable points ever hold a stone: the four-cell margin stays EMPTY, so a
// test that looks up to four cells away from a playable point always reads inside the grid and
// sees open space beyond the edge.
struct BoardGrid {
    int cells[kGridSize][kGridSize];

    BoardGrid() { Reset(); }

    int* operator[](int x) { return cells[x]; }
    const int* operator[](int x) const { return cells[x]; }

    // Every one of the 729 cells, margin included, becomes EMPTY.
    void Reset();

    bool operator==(const BoardGrid& other) const;
};

}  // namespace menrak
