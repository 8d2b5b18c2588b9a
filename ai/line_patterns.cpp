#include "ai/line_patterns.h"

#include <array>
#include <cassert>

#include "ai/counters.h"
#include "board/five.h"

namespace menrak {

namespace {

// The counters run on a board that holds nothing but the key's eight cells on the horizontal
// line through the centre: every other line through the point is empty and counts nothing, so
// what they return is that one line's share.
std::array<std::uint32_t, kLineKeyCount> BuildTable() {
    std::array<std::uint32_t, kLineKeyCount> table{};
    constexpr int kCentre = (kFirstPoint + kLastPoint) / 2;
    constexpr int kCode[3] = {EMPTY, BLACK, WHITE};
    BoardGrid board;
    for (int key = 0; key < kLineKeyCount; ++key) {
        int rest = key;
        for (int j = 0; j < 8; ++j) {
            const int step = j < 4 ? j - 4 : j - 3;
            board[kCentre + step][kCentre] = kCode[rest % 3];
            rest /= 3;
        }
        std::uint32_t both = 0;
        for (int side : {BLACK, WHITE}) {
            const int fours = CountFours(board, kCentre, kCentre, side);
            const int threes = CountThrees(board, kCentre, kCentre, side);
            const int twos = CountTwos(board, kCentre, kCentre, side);
            assert(fours <= 5 && threes <= 2 && twos <= 2);
            const std::uint32_t s =
                static_cast<std::uint32_t>(fours) |
                static_cast<std::uint32_t>(threes) << shape::kThreesShift |
                static_cast<std::uint32_t>(twos) << shape::kTwosShift |
                static_cast<std::uint32_t>(MakesFive(board, kCentre, kCentre, side))
                    << shape::kFivesShift;
            both |= s << shape::SideShift(side);
        }
        table[key] = both;
    }
    return table;
}

}  // namespace

const std::uint32_t* LineShapeTable() {
    static const std::array<std::uint32_t, kLineKeyCount> table = BuildTable();
    return table.data();
}

}  // namespace menrak
