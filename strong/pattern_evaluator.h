#pragma once

#include "strong/evaluator.h"

// Level 4's evaluation: each empty point's code (what a stone there makes on its four lines
// together) weighed for the side to move and for its opponent, and each side's strongest code
// weighed again, the weights fitted to the results of games (strong/fitted_weights.h, made by
// scripts/fit-evaluation.sh). The position keeps the count of every code as stones come and go,
// so a position is valued in a few dozen steps.

namespace menrak::strong {

class PatternEvaluator : public Evaluator {
  public:
    int Evaluate(const Position& position) override;
};

}  // namespace menrak::strong
