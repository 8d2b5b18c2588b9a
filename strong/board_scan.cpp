/*
 * Gathers the empty points near stones into a list and sums up the fives and winning fours among
 * them. ScanBoard clears black's shapes at a forbidden point before it ranks the point and updates
 * the summary, so black has no threat there. SortByOrder can then move the best to the front; the
 * summary stays valid, as it holds cells and not indexes into items.
 */
#include "strong/board_scan.h"

#include <algorithm>

#include "strong/forbidden_point.h"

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
    const bool renju = position.rule() == Rule::kRenju;
    static const PointShapes kNothing = [] {
        PointShapes nothing;
        nothing.count[static_cast<int>(Shape::kNone)] = kLineCount;
        return nothing;
    }();
    // Only the near area can hold a point near stones; it is read in the order of playable_cells.
    const NearArea& area = position.near_area();
    for (int x = area.first_x; x <= area.last_x; ++x) {
        for (int y = area.first_y; y <= area.last_y; ++y) {
            const int cell = CellOf(x, y);
            if (position.at(cell) != kEmptyCode || !position.IsNearStones(cell)) continue;
            Candidate& c = scan.items[scan.size++];
            c.cell = cell;
            c.own = position.ShapesAt(cell, own);
            c.other = position.ShapesAt(cell, other);
            c.own_value = position.ValueAt(cell, own);
            c.other_value = position.ValueAt(cell, other);
            c.forbidden = false;
            if (renju) {
                const bool own_black = own == BLACK;
                PointShapes& black = own_black ? c.own : c.other;
                // The quick shape test comes first, so that the exact one runs only where the
                // shapes leave a ban possible.
                if (MayBeForbidden(black) && IsForbidden(position, cell)) {
                    black = kNothing;
                    (own_black ? c.own_value : c.other_value) = 0;
                    // When black is the opponent its shapes are cleared too, but the side to move
                    // may still play here.
                    c.forbidden = own_black;
                }
            }
            // Own 20 and other 10 give 140, own 10 and other 20 only 130.
            c.order = kAttackWeight * c.own_value + kDefenceWeight * c.other_value;
            if (c.own.Five() && scan.own_five < 0) scan.own_five = cell;
            if (c.other.Five()) {
                ++scan.other_five_count;
                // If the opponent's only five is on a point forbidden to the side to move, the
                // count is 1 and other_five stays -1, which OtherFiveUnstoppable reads as
                // unstoppable.
                if (!c.forbidden) scan.other_five = cell;
            }
            if (c.own.WinningFour() && scan.own_winning_four < 0) scan.own_winning_four = cell;
            if (c.other.WinningFour()) scan.other_threatens = true;
        }
    }
}

void SortByOrder(BoardScan& scan, int count) {
    const auto begin = scan.items.begin();
    // Cells past count are left in no set order; count is cut to size, so the default sorts the
    // whole list.
    std::partial_sort(begin, begin + std::min(count, scan.size), begin + scan.size, RanksBefore);
}

}  // namespace menrak::strong
