#pragma once

// Small helpers for tests that set up positions: a line of cells through a point, random boards,
// and the list of directions.

#include <array>
#include <random>
#include <string>

#include "board/board.h"
#include "board/direction.h"

namespace menrak::testing {

inline constexpr std::array<Direction, 8> kAllDirections = {dir::E,  dir::W,  dir::S,  dir::N,
                                                            dir::SE, dir::NW, dir::NE, dir::SW};

// The four lines, each named by one of its two directions.
inline constexpr std::array<Direction, 4> kLines = {dir::E, dir::S, dir::SE, dir::NE};

// Writes a line picture through (x, y) along d: character i stands for the cell
// (x, y) + (i - centre) * d, where centre is the index of 'o' (the point itself, left EMPTY).
// 'X' is a stone of side, 'Y' one of the opponent, '_' an EMPTY cell.
inline void PutLine(BoardGrid& board, int x, int y, Direction d, const std::string& line,
                    int side) {
    const int centre = static_cast<int>(line.find('o'));
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const int k = i - centre;
        int& cell = board[x + k * d.dx][y + k * d.dy];
        switch (line[i]) {
            case 'X':
                cell = side;
                break;
            case 'Y':
                cell = Opponent(side);
                break;
            default:
                cell = EMPTY;
                break;
        }
    }
}

// A board whose playable points hold a stone with the given probability, black or white alike.
inline BoardGrid RandomBoard(std::mt19937& rng, double density) {
    BoardGrid board;
    std::bernoulli_distribution stone(density);
    std::bernoulli_distribution black(0.5);
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (stone(rng)) board[x][y] = black(rng) ? BLACK : WHITE;
        }
    }
    return board;
}

inline bool MarginIsEmpty(const BoardGrid& board) {
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            if (!IsPlayable(x, y) && board[x][y] != EMPTY) return false;
        }
    }
    return true;
}

}  // namespace menrak::testing
