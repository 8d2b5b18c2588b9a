#include "strong/board_scan.h"

#include <algorithm>

namespace menrak::strong {

namespace {

// Taking a point counts a little more than denying it to the opponent.
constexpr int kAttackWeight = 5;
constexpr int kDefenceWeight = 4;

}  // namespace

void ScanBoard(const Position& position, BoardScan& scan) {
    const int own = position.side_to_move();
    const int other = Opponent(own);
    scan.size = 0;
    scan.own_five = -1;
    scan.other_five_count = 0;
    scan.other_five = -1;
    scan.own_winning_four = -1;
    scan.other_threatens = false;
    for (const int cell : PlayableCells()) {
        if (position.at(cell) != kEmptyCode || !position.IsNearStones(cell)) continue;
        Candidate& c = scan.items[scan.size++];
        c.cell = cell;
        c.own = ShapesAt(position, cell, own);
        c.other = ShapesAt(position, cell, other);
        c.own_value = PointValue(c.own);
        c.other_value = PointValue(c.other);
        c.order = kAttackWeight * c.own_value + kDefenceWeight * c.other_value;
        if (c.own.Five() && scan.own_five < 0) scan.own_five = cell;
        if (c.other.Five()) {
            ++scan.other_five_count;
            scan.other_five = cell;
        }
        if (c.own.WinningFour() && scan.own_winning_four < 0) scan.own_winning_four = cell;
        if (c.other.WinningFour()) scan.other_threatens = true;
    }
}

void SortByOrder(BoardScan& scan, int count) {
    const auto begin = scan.items.begin();
    std::partial_sort(begin, begin + std::min(count, scan.size), begin + scan.size, RanksBefore);
}

}  // namespace menrak::strong
