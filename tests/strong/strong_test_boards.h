#pragma once

// Positions for the tests of the strong search, drawn as small pictures.

#include <string>
#include <vector>

#include "board/board.h"
#include "strong/game_setup.h"

namespace menrak::strong::testing {

// Puts rows on board with the first row's first character at protocol point (x, y) (0-based):
// 'x' a black stone, 'o' a white one, anything else leaves the point as it is.
inline void Draw(BoardGrid& board, int x, int y, const std::vector<std::string>& rows) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
            const char c = rows[row][column];
            int& cell = board[kFirstPoint + x + column][kFirstPoint + y + row];
            if (c == 'x') cell = BLACK;
            if (c == 'o') cell = WHITE;
        }
    }
}

inline BoardGrid Drawn(int x, int y, const std::vector<std::string>& rows) {
    BoardGrid board;
    Draw(board, x, y, rows);
    return board;
}

// The stones of rows drawn with the first row's first character at point (x, y): 'x' or 'X' a
// black stone, 'o' or 'O' a white one, anything else none.
inline std::vector<Stone> StonesAt(int x, int y, const std::vector<std::string>& rows) {
    std::vector<Stone> stones;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
            const char c = rows[row][column];
            if (c == 'x' || c == 'X') stones.push_back({x + column, y + row, BLACK});
            if (c == 'o' || c == 'O') stones.push_back({x + column, y + row, WHITE});
        }
    }
    return stones;
}

}  // namespace menrak::strong::testing
