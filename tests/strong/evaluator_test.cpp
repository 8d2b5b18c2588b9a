#include "strong/evaluator.h"

#include <gtest/gtest.h>

#include <memory>

#include "strong/position.h"
#include "strong/strong_search.h"

namespace menrak::strong {
namespace {

// An evaluation of its own, as a learned one would be: it follows the position only by what the
// search tells it, and values the stones of each side on the top row at 100 each.
class TopRowEvaluator : public Evaluator {
  public:
    void Reset(const Position& position) override {
        stones_ = position.stone_count();
        top_row_ = {};
        for (const int cell : position.playable_cells()) {
            if (position.at(cell) == BLACK || position.at(cell) == WHITE) Count(position, cell, 1);
        }
        ++resets;
    }
    void Played(const Position& position, int cell) override {
        if (position.last_move() != cell) ++faults;
        ++stones_;
        Count(position, cell, 1);
    }
    void Undone(const Position& position, int cell) override {
        if (position.at(cell) != kEmptyCode) ++faults;
        --stones_;
        top_row_[kept_side_[cell] - 1] -= YOf(cell) == 0;
    }
    int Evaluate(const Position& position) override {
        if (position.stone_count() != stones_) ++faults;
        ++evaluations;
        const int own = position.side_to_move();
        return 100 * (top_row_[own - 1] - top_row_[Opponent(own) - 1]);
    }

    int resets = 0;
    int evaluations = 0;
    int faults = 0;  // a stone told that the position does not show, or a count out of step

  private:
    void Count(const Position& position, int cell, int sign) {
        kept_side_[cell] = position.at(cell);
        top_row_[position.at(cell) - 1] += sign * (YOf(cell) == 0);
    }

    int stones_ = 0;
    std::array<int, 2> top_row_{};
    std::array<int, kCellCount> kept_side_{};
};

// The search asks the evaluation it is given, tells it of every stone it places and takes back,
// and plays what it prefers: white puts its stone on the top row, where the fitted evaluation
// would not.
TEST(EvaluatorTest, TheSearchPlaysWhatItsEvaluatorPrefers) {
    StrongSearch search(1u << 20);
    auto evaluator = std::make_unique<TopRowEvaluator>();
    TopRowEvaluator& seen = *evaluator;
    search.SetEvaluator(std::move(evaluator));
    const Stone stones[] = {{9, 2, BLACK}};
    StrongLimits limits;
    limits.nodes = 3000;
    const StrongResult result = search.Think(GameSetup{}, stones, WHITE, limits);
    EXPECT_EQ(result.y, 0) << result.x << "," << result.y;
    EXPECT_EQ(seen.resets, 1);
    EXPECT_GT(seen.evaluations, 100);
    EXPECT_EQ(seen.faults, 0);

    StrongSearch fitted(1u << 20);
    const StrongResult usual = fitted.Think(GameSetup{}, stones, WHITE, limits);
    EXPECT_NE(usual.y, 0) << usual.x << "," << usual.y;
}

}  // namespace
}  // namespace menrak::strong
