// The board reader fed arbitrary bytes. It must hold that:
// - a refused text leaves the board as it was, with a message of printable characters only;
// - an accepted text is 19 rows of '.', 'x' and 'o', which the writer gives back the same, line
//   ends made LF and blank lines at the end left out, and which reads back as the same board.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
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
