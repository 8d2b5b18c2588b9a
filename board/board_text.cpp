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

// Reads at most most_bytes of text and splits it into lines without their ends. too_long tells
// what the limit holds.
bool ReadLines(std::istream& in, std::size_t most_bytes, const std::string& too_long,
               std::vector<std::string>& lines, std::string& error) {
    // No more is read than a board can hold, so that an endless or huge input costs nothing.
    std::string text(most_bytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = "the text could not be read";
        return false;
    }
    if (text.size() > most_bytes) {
        error = "the text goes on past " + std::to_string(most_bytes) + " bytes, more than " +
                too_long + " take";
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
    std::string line;
    while (std::getline(rows, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// The stone of character c of a row, or -1 with the fault told in error.
int CellOf(char c, const std::string& where, int column, std::string& error) {
    if (c == '.') return EMPTY;
    if (c == 'x') return BLACK;
    if (c == 'o') return WHITE;
    error = where + std::to_string(column + 1) + ": unexpected character " + Shown(c) +
            " (use '.', 'x' or 'o')";
    return -1;
}

}  // namespace

bool ReadBoardText(std::istream& in, BoardGrid& board, std::string& error) {
    std::vector<std::string> lines;
    if (!ReadLines(in, kMostBoardTextBytes, "19 lines of 19 characters", lines, error)) {
        return false;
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
            const int cell = CellOf(text[column], where, column, error);
            if (cell < 0) return false;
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

bool ReadSizedBoardText(std::istream& in, SizedBoard& board, std::string& error) {
    const std::string sizes = "boards of " + std::to_string(kSmallestTextSide) + " to " +
                              std::to_string(kLargestTextSide) + " lines of " +
                              std::to_string(kSmallestTextSide) + " to " +
                              std::to_string(kLargestTextSide) + " characters";
    std::vector<std::string> lines;
    if (!ReadLines(in, kMostSizedBoardTextBytes, "22 lines of 22 characters", lines, error)) {
        return false;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    const int height = static_cast<int>(lines.size());
    if (height < kSmallestTextSide || height > kLargestTextSide) {
        error = "line " + std::to_string(std::min(height, kLargestTextSide) + 1) +
                ", column 1: expected " + sizes + ", found " + std::to_string(height) + " lines";
        return false;
    }
    const int width = static_cast<int>(lines[0].size());
    SizedBoard parsed{width, height, {}};
    for (int row = 0; row < height; ++row) {
        const std::string& text = lines[static_cast<std::size_t>(row)];
        const std::string where = "line " + std::to_string(row + 1) + ", column ";
        const int length = static_cast<int>(text.size());
        for (int column = 0; column < length && column < kLargestTextSide; ++column) {
            const int cell = CellOf(text[static_cast<std::size_t>(column)], where, column, error);
            if (cell < 0) return false;
            parsed.cells.push_back(cell);
        }
        if (row == 0 && (width < kSmallestTextSide || width > kLargestTextSide)) {
            error = where + std::to_string(std::min(width, kLargestTextSide) + 1) + ": expected " +
                    sizes + ", found " + std::to_string(width) + " characters";
            return false;
        }
        if (length != width) {
            error = where + std::to_string(std::min(length, width) + 1) + ": expected " +
                    std::to_string(width) + " characters as on line 1, found " +
                    std::to_string(length);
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
