#include "board/board_text.h"

#include <algorithm>
#include <vector>

namespace menrak {

bool ReadBoardText(std::istream& in, BoardGrid& board, std::string& error) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // A file that ends in a newline gives no extra line; blank lines at its very end are allowed.
    while (!lines.empty() && lines.back().empty() && lines.size() > kPointsPerSide) {
        lines.pop_back();
    }
    if (lines.size() != kPointsPerSide) {
        error =
            "line " +
            std::to_string(lines.size() < kPointsPerSide ? lines.size() + 1 : kPointsPerSide + 1) +
            ", column 1: expected 19 lines of 19 characters, found " +
            std::to_string(lines.size()) + " lines";
        return false;
    }
    BoardGrid parsed;
    for (int row = 0; row < kPointsPerSide; ++row) {
        const std::string& text = lines[row];
        const std::string where = "line " + std::to_string(row + 1) + ", column ";
        for (int column = 0; column < static_cast<int>(text.size()) && column < kPointsPerSide;
             ++column) {
            const char c = text[column];
            int cell;
            if (c == '.') {
                cell = EMPTY;
            } else if (c == 'x') {
                cell = BLACK;
            } else if (c == 'o') {
                cell = WHITE;
            } else {
                error = where + std::to_string(column + 1) + ": unexpected character '" +
                        std::string(1, c) + "' (use '.', 'x' or 'o')";
                return false;
            }
            parsed[kFirstPoint + column][kFirstPoint + row] = cell;
        }
        if (text.size() != kPointsPerSide) {
            error = where + std::to_string(std::min<std::size_t>(text.size(), kPointsPerSide) + 1) +
                    ": expected 19 characters, found " + std::to_string(text.size());
            return false;
        }
    }
    board = parsed;
    return true;
}

std::string WriteBoardText(const BoardGrid& board) {
    std::string text;
    for (int y = kFirstPoint; y <= kLastPoint; ++y) {
        for (int x = kFirstPoint; x <= kLastPoint; ++x) {
            const int cell = board[x][y];
            text += cell == BLACK ? 'x' : cell == WHITE ? 'o' : '.';
        }
        text += '\n';
    }
    return text;
}

}  // namespace menrak
