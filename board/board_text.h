#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "board/board.h"

namespace menrak {

// A position as text: 19 lines of 19 characters, the top row first; '.' is an empty point, 'x'
// a black stone and 'o' a white one. Lines end in LF or CR LF (a CR alone is refused). This is the
// form of the board files of `menrak-engine search`, of the benchmark positions and of the boards
// that tests print; these two functions are its only reader and writer.

// Reads such text into board. On a fault returns false and says in error where it is
// ("line 3, column 7: ..."). At most kMostBoardTextBytes are read: a longer text is refused
// as too long, whatever follows, so that an endless input is never read to its end.
bool ReadBoardText(std::istream& in, BoardGrid& board, std::string& error);

// 19 lines of 19 characters and CR LF take 399 bytes; the rest leaves room for blank lines at
// the end.
inline constexpr std::size_t kMostBoardTextBytes = 512;

// A board of any size from 5 x 5 to 22 x 22 in the same text form, the size taken from the text:
// as many lines as rows, every line as long as the first. Blank lines at the very end are
// allowed. Refused text is told as ReadBoardText tells it.
struct SizedBoard {
    int width = 0;
    int height = 0;
    std::vector<int> cells;  // EMPTY, BLACK or WHITE, row by row from the top
    int At(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
};
inline constexpr int kSmallestTextSide = 5;
inline constexpr int kLargestTextSide = 22;
// 22 lines of 22 characters and CR LF take 528 bytes; the rest leaves room for blank lines.
inline constexpr std::size_t kMostSizedBoardTextBytes = 640;
bool ReadSizedBoardText(std::istream& in, SizedBoard& board, std::string& error);

// The board as such text, each line ended by '\n'.
std::string WriteBoardText(const BoardGrid& board);

}  // namespace menrak
