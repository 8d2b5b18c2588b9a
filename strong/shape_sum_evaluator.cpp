#include "strong/shape_sum_evaluator.h"

#include <algorithm>

#include "strong/forbidden_point.h"

namespace menrak::strong {

int ShapeSumEvaluator::Evaluate(const Position& position) {
    const int own = position.side_to_move();
    const int other = Opponent(own);
    const bool renju = position.rule() == Rule::kRenju;
    int own_sum = 0;
    int other_sum = 0;
    int best_own = 0;
    const NearArea& area = position.near_area();
    for (int x = area.first_x; x <= area.last_x; ++x) {
        for (int y = area.first_y; y <= area.last_y; ++y) {
            const int cell = CellOf(x, y);
            if (position.at(cell) != kEmptyCode || !position.IsNearStones(cell)) continue;
            int own_value = position.ValueAt(cell, own);
            int other_value = position.ValueAt(cell, other);
            if (renju && MayBeForbidden(position.ShapesAt(cell, BLACK)) &&
                IsForbidden(position, cell))
                (own == BLACK ? own_value : other_value) = 0;
            own_sum += own_value;
            other_sum += other_value;
            best_own = std::max(best_own, own_value);
        }
    }
    return own_sum - other_sum + best_own / 2;
}

}  // namespace menrak::strong
