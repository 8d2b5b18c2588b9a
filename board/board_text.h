#pragma once

#include <cstddef>
#include <istream>
#include <string>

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

// The board as such text, each line ended by '\n'.
std::string WriteBoardText(const BoardGrid& board);

}  // namespace menrak
