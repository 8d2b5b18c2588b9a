// The board reader fed arbitrary bytes. It must hold that:
// - a refused text leaves the board as it was, with a message of printable characters only;
// - an accepted text is 19 rows of '.', 'x' and 'o', which the writer gives back the same, line
//   ends made LF and blank lines at the end left out, and which reads back as the same board;
// - the reader of any size refuses with such a message and an untouched board, or gives a board
//   of 5 to 22 rows of 5 to 22 points whose rows are the text's, written the same way.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "fuzz/fuzz_check.h"

namespace {

using menrak::BoardGrid;

// The text as the writer writes it: every line ended by LF, one CR before each line end
// dropped, and the blank lines at the end left out.
std::string AsWritten(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::string written;
    for (const std::string& line : lines)
        written += line + "\n";
    return written;
}

bool IsPrintable(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

// The reader of any size on the same text.
void CheckSizedReader(const std::string& text) {
    std::istringstream in(text);
    menrak::SizedBoard board;
    std::string error;
    if (!menrak::ReadSizedBoardText(in, board, error)) {
        FUZZ_CHECK(board.width == 0 && board.cells.empty());
        FUZZ_CHECK(!error.empty() && IsPrintable(error));
        return;
    }
    FUZZ_CHECK(text.size() <= menrak::kMostSizedBoardTextBytes);
    FUZZ_CHECK(board.width >= menrak::kSmallestTextSide && board.width <= menrak::kLargestTextSide);
    FUZZ_CHECK(board.height >= menrak::kSmallestTextSide &&
               board.height <= menrak::kLargestTextSide);
    FUZZ_CHECK(board.cells.size() == static_cast<std::size_t>(board.width * board.height));
    std::string written;
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x < board.width; ++x) {
            const int cell = board.At(x, y);
            written += cell == menrak::BLACK ? 'x' : cell == menrak::WHITE ? 'o' : '.';
        }
        written += '\n';
    }
    FUZZ_CHECK(written == AsWritten(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckSizedReader(text);
    std::istringstream in(text);
    BoardGrid board;
    board[menrak::kFirstPoint][menrak::kFirstPoint] = menrak::WHITE;
    const BoardGrid before = board;
    std::string error;
    const bool accepted = menrak::ReadBoardText(in, board, error);
    if (!accepted) {
        FUZZ_CHECK(board == before);
        FUZZ_CHECK(!error.empty() && IsPrintable(error));
        return 0;
    }
    FUZZ_CHECK(size <= menrak::kMostBoardTextBytes);
    for (int x = 0; x < menrak::kGridSize; ++x) {
        for (int y = 0; y < menrak::kGridSize; ++y) {
            const int cell = board[x][y];
            FUZZ_CHECK(cell == menrak::EMPTY || (menrak::IsPlayable(x, y) &&
                                                 (cell == menrak::BLACK || cell == menrak::WHITE)));
        }
    }
    const std::string written = menrak::WriteBoardText(board);
    FUZZ_CHECK(written == AsWritten(text));
    std::istringstream again(written);
    BoardGrid reread;
    FUZZ_CHECK(menrak::ReadBoardText(again, reread, error));
    FUZZ_CHECK(reread == board);
    return 0;
}
