#pragma once

#include <array>
#include <vector>

#include "strong/combination.h"
#include "strong/position.h"
#include "tools/fit_evaluation/self_play.h"

// What the fit learns from: for a position of a game, how many empty points have each code for
// the side to move and for its opponent, and how the game ended for the side to move.

namespace menrak::fit {

struct Sample {
    std::array<int, strong::kCombinationCount> own{};
    std::array<int, strong::kCombinationCount> other{};
    // The strongest code of each side's points (Position::BestCombination).
    int best_own = 0;
    int best_other = 0;
    double result = 0.5;  // for the side to move: 1 won, 0 lost, 0.5 drawn
};

// Whether either side has a point that makes a five: there the search plays or blocks the five
// and no evaluation is asked, so such positions teach the evaluation nothing.
bool HasFivePoint(const strong::Position& position);

// The sample of position with its side to move, whose chance of winning is result.
Sample SampleOf(const strong::Position& position, double result);

// Adds a sample for every position of game from the end of its opening to its last move, each
// with the side about to play to move, where neither side has a point that makes a five: there
// the search plays or blocks the five and no evaluation is asked.
void AddSamples(const GameRecord& game, std::vector<Sample>& samples);

}  // namespace menrak::fit
