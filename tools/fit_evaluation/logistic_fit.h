#pragma once

#include <array>
#include <span>

#include "strong/combination.h"
#include "tools/fit_evaluation/samples.h"

// A logistic regression of the game's result on the codes' counts and each side's strongest
// code: the chance that the side to move wins is sigmoid(sum over codes of own[c] * own count -
// other[c] * other count + best_own[the mover's strongest code] - best_other[the opponent's]), a
// draw counting as half a win. The weights minimise the samples' summed log-loss plus l2 / 2 times
// the sum of their squares, found by Newton's method in double: the same samples always give the
// same weights. The weights of kNothing stay 0, and a code no sample has gets 0.

namespace menrak::fit {

struct Weights {
    std::array<double, strong::kCombinationCount> own{};
    std::array<double, strong::kCombinationCount> other{};
    std::array<double, strong::kCombinationCount> best_own{};
    std::array<double, strong::kCombinationCount> best_other{};
};

// The logit of the side to move's chance of winning.
double Logit(const Weights& weights, const Sample& sample);

// The mean log-loss (natural logarithm) of the weights on the samples; 0 for no sample.
double MeanLogLoss(const Weights& weights, std::span<const Sample> samples);

Weights FitLogistic(std::span<const Sample> samples, double l2);

}  // namespace menrak::fit
