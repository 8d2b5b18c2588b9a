#include "strong/move_picker.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace menrak::strong {

namespace {

// A move that makes a four or stops one: the answers to an open three.
bool MeetsThreat(const Candidate& c) {
    return c.own.Four() || c.other.Four();
}

constexpr int kWidestNode = 30;

}  // namespace

int NodeWidth(int depth) {
    // Asked at every node: the widths are worked out once.
    static const auto widths = [] {
        std::array<int, kWidestNode + 1> table{};
        for (int d = 0; d <= kWidestNode; ++d)
            table[d] = std::min(3 + static_cast<int>(std::pow(std::max(d, 1), 1.32)), kWidestNode);
        return table;
    }();
    return widths[std::clamp(depth, 0, kWidestNode)];
}

void PickMoves(const Position& position, BoardScan& scan, int width, int table_move,
               MoveList& moves) {
    moves.Clear();
    if (scan.other_five_count > 0) {
        if (scan.other_five >= 0) moves.Add(scan.other_five);
        return;
    }
    // Against an open three only the fours and the blocks are tried, so all are ranked.
    SortByOrder(scan, scan.other_threatens ? scan.size : width);
    if (table_move >= 0 && position.at(table_move) == kEmptyCode) moves.Add(table_move);
    for (int i = 0; i < scan.size && moves.size < width; ++i) {
        const Candidate& c = scan.items[i];
        if (c.cell == table_move || c.forbidden) continue;
        if (scan.other_threatens && !MeetsThreat(c)) continue;
        moves.Add(c.cell);
    }
}

}  // namespace menrak::strong
