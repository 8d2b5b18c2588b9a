#include "board/board_text.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace menrak {

namespace {

// A character of the text as a message shows it: itself when printable, else its code.
std::string Shown(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7f && c != '\\') return "'" + std::string(1, c) + "'";
    constexpr char kDigits[] = "0123456789abcdef";
    return std::string("byte 0x") + kDigits[code >> 4] + kDigits[code & 15];
}

}  // namespace

bool ReadBoardText(std::istream& in, BoardGrid& board, std::string& error) {
    // No more is read than a board can hold, so that an endless or huge input costs nothing.
    std::string text(kMostBoardTextBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = "the text could not be read";
        return false;
    }
    if (text.size() > kMostBoardTextBytes) {
        error = "the text goes on past " + std::to_string(kMostBoardTextBytes) +
                " bytes, more than 19 lines of 19 characters take";
        return false;
    }
    // A carriage return ends a line only before a line feed; alone (the line end of some old
    // systems) it would make the whole text one line, so it is named where it stands.
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '\n') continue;
        const std::size_t line_start = text.rfind('\n', at) + 1;  // npos + 1 is 0
        error = "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1) +
                ", column " + std::to_string(at - line_start + 1) +
                ": a carriage return without a line feed; lines end in LF or CR LF";
        return false;
    }
    std::istringstream rows(text);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(rows, line)) {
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
                error = where + std::to_string(column + 1) + ": unexpected character " + Shown(c) +
                        " (use '.', 'x' or 'o')";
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
