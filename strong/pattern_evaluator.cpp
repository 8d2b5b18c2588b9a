/*
 * Values a position for the side to move as one weighted sum: its counts of each code and its
 * strongest code are added, the opponent's subtracted, then the sum is clamped.
 */
#include "strong/pattern_evaluator.h"

#include <algorithm>

#include "strong/fitted_weights.h"
#include "strong/score.h"

namespace menrak::strong {

namespace {

// The rows of kFittedWeights must stand in this order.
int RuleIndex(Rule rule) {
    return rule == Rule::kFreestyle ? 0 : rule == Rule::kStandard ? 1 : 2;
}

// The evaluation stays well inside the scores of wins and losses.
constexpr int kLargestValue = kWinThreshold / 2;

}  // namespace

int PatternEvaluator::Evaluate(const Position& position) {
    const FittedWeights& weights = kFittedWeights[RuleIndex(position.rule())];
    const int own = position.side_to_move();
    const int other = Opponent(own);
    int value = 0;
    // Each side has weights of its own, so changing the side to move need not just flip the sign.
    for (int code = 0; code < kCombinationCount; ++code) {
        const auto combination = static_cast<Combination>(code);
        value += weights.own[code] * position.CombinationCount(own, combination) -
                 weights.other[code] * position.CombinationCount(other, combination);
    }
    value += weights.best_own[static_cast<int>(position.BestCombination(own))] -
             weights.best_other[static_cast<int>(position.BestCombination(other))];
    return std::clamp(value, -kLargestValue, kLargestValue);
}

}  // namespace menrak::strong
