// Writes the line shape table (line_patterns.h) as C++ source, worked out by the counters
// themselves, so that the library holds it ready made and no program spends its start-up on it.
// Usage: menrak_line_table OUTPUT_FILE

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "ai/counters.h"
#include "ai/line_patterns.h"
#include "board/five.h"

namespace {

using namespace menrak;

// The counters run on a board that holds nothing but the key's eight cells on the horizontal
// line through the centre: every other line through the point is empty and counts nothing, so
// what they return is that one line's share.
std::uint32_t ShareOfKey(int key) {
    constexpr int kCentre = (kFirstPoint + kLastPoint) / 2;
    constexpr int kCode[3] = {EMPTY, BLACK, WHITE};
    BoardGrid board;
    int rest = key;
    for (int j = 0; j < 8; ++j) {
        const int step = j < 4 ? j - 4 : j - 3;
        board[kCentre + step][kCentre] = kCode[rest % 3];
        rest /= 3;
    }
    std::uint32_t side_shapes[3] = {};
    for (int side : {BLACK, WHITE}) {
        side_shapes[side] = shape::Pack(
            CountFours(board, kCentre, kCentre, side), CountThrees(board, kCentre, kCentre, side),
            CountTwos(board, kCentre, kCentre, side), MakesFive(board, kCentre, kCentre, side));
    }
    const std::uint32_t both = shape::OfBoth(side_shapes[BLACK], side_shapes[WHITE]);
    return both;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: menrak_line_table OUTPUT_FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by menrak_line_table from the counters; do not edit.\n");
    for (int key = 0; key < kLineKeyCount; ++key)
        std::fprintf(out, "0x%08xu,%s", ShareOfKey(key), key % 8 == 7 ? "\n" : " ");
    std::fprintf(out, "\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
