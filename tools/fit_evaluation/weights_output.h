#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/fit_evaluation/logistic_fit.h"

// What the fit writes: the header of weights the evaluation is compiled with, and the report
// that says what they were fitted to and how well they predict.

namespace menrak::fit {

// Score units of the search per logit of the side to move's chance of winning.
constexpr int kScorePerLogit = 200;

// One rule's games and fit.
struct RuleFit {
    const char* rule_name = "";  // "free-style"
    std::string boards;          // "225 on 15 x 15, 75 on 20 x 20", or "5243 valued positions"
    int games = 0;
    int black_wins = 0;
    int white_wins = 0;
    int moves = 0;  // played in all its games, openings left out
    int fitted_positions = 0;
    int held_out_positions = 0;
    Weights weights;
    double fitted_loss = 0;    // mean log-loss on the positions fitted
    double held_out_loss = 0;  // on those of the held-out games
};

// A weight in score units, rounded to the nearest.
int ScoreUnits(double logit_weight);

// The header strong/fitted_weights.h: the rules free-style, standard and renju in this order,
// saying that command made it.
std::string WeightsHeader(std::span<const RuleFit, 3> fits, const std::string& command);

// Per rule: the games, the positions, the weights by code and the log-losses.
void PrintReport(std::ostream& out, std::span<const RuleFit, 3> fits);

}  // namespace menrak::fit
