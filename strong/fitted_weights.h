#pragma once

// Made by `fit-evaluation --games 900 --seed 1 --min-nodes 1000 --max-nodes 6000 --move-limit 0
// --large-every 4 --l2 0.1` (scripts/fit-evaluation.sh) from 2700 games of Level 4 against itself
// and 58522 of their positions (those of every tenth game held out). Do not edit it by hand: run
// the script again.
//
// The evaluation of a position is the sum over the codes c of own[c] times the number of empty
// points with code c for the side to move, less other[c] times that number for its opponent, in
// score units: kScorePerLogit of them are one logit of the chance that the side to move wins, as a
// logistic regression on the games' results found it.

#include "strong/combination.h"

namespace menrak::strong {

// Score units per logit of the side to move's chance of winning.
constexpr int kScorePerLogit = 200;

struct FittedWeights {
    int own[kCombinationCount];
    int other[kCombinationCount];
};

// By rule: 0 free-style, 1 standard, 2 renju.
// Each row by code: nothing, closed-two, open-two, double-two, closed-three, three-two, open-three,
// three-plus, double-three, four, four-plus, four-three, winning-four, five, maybe-forbidden.
// clang-format off
constexpr FittedWeights kFittedWeights[3] = {
    // free-style: 900 games (675 on 15 x 15, 225 on 20 x 20), 19686 positions fitted, 2136 held out
    {{0, 3, 1, 9, 9, 18, 28, 57, 83, 58, 120, 783, 1487, 0, 0},
     {0, 1, -2, 9, 7, 26, 22, 44, 38, 57, 95, 215, 148, 0, 0}},
    // standard: 900 games (900 on 15 x 15), 19069 positions fitted, 2031 held out
    {{0, 3, -1, 4, 2, 24, 23, 52, 68, 52, 137, 734, 1484, 0, 0},
     {0, 2, -3, 4, 1, 20, 13, 40, 43, 54, 117, 226, 143, 0, 0}},
    // renju: 900 games (900 on 15 x 15), 19767 positions fitted, 2258 held out
    {{0, 3, -4, -2, 2, 18, 13, 36, 68, 41, 136, 620, 1521, 0, 10},
     {0, 2, -5, -4, 0, 16, 10, 26, 20, 41, 107, 172, 116, 0, -45}},
};
// clang-format on

}  // namespace menrak::strong
