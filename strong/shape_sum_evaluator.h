#pragma once

#include "strong/evaluator.h"

// The first evaluation of Level 4, kept to measure others against: what stones on the empty
// points near stones would make for the side to move, less what they would make for its
// opponent, each point's shapes weighted by hand (PointValue); its best point counts again, since
// it moves first. Black's shapes count for nothing on a point forbidden to black.

namespace menrak::strong {

class ShapeSumEvaluator : public Evaluator {
  public:
    int Evaluate(const Position& position) override;
};

}  // namespace menrak::strong
