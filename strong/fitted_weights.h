#pragma once

// Made by `fit-evaluation --games 900 --seed 1 --min-nodes 1000 --max-nodes 6000 --move-limit 0
// --large-every 4 --l2 0.1` (scripts/fit-evaluation.sh) from 2700 games of Level 4 against itself
// and 56605 of their positions (those of every tenth game held out). Do not edit it by hand: run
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
    // free-style: 900 games (675 on 15 x 15, 225 on 20 x 20), 17947 positions fitted, 2006 held out
    {{0, 1, 6, 16, 18, 22, 39, 56, 68, 59, 115, 753, 1842, 0, 0},
     {0, -1, 2, 13, 15, 26, 30, 46, 19, 60, 109, 265, 194, 0, 0}},
    // standard: 900 games (900 on 15 x 15), 19492 positions fitted, 2039 held out
    {{0, 1, 4, 16, 9, 31, 38, 64, 134, 49, 125, 762, 1525, 0, 0},
     {0, -2, 0, 15, 7, 29, 27, 53, 61, 51, 132, 324, 186, 0, 0}},
    // renju: 900 games (900 on 15 x 15), 19166 positions fitted, 2185 held out
    {{0, 5, 1, 8, 9, 25, 34, 48, 62, 57, 116, 847, 1481, 0, 76},
     {0, 2, -1, 6, 9, 21, 20, 42, 12, 60, 108, 280, 174, 0, 17}},
};
// clang-format on

}  // namespace menrak::strong
