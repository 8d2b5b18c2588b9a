#pragma once

// Made by `fit-evaluation --games 900 --seed 1 --min-nodes 1000 --max-nodes 6000 --move-limit 0
// --large-every 4 --l2 0.1` (scripts/fit-evaluation.sh) from 2700 games of Level 4 against itself
// and 52344 of their positions (those of every tenth game held out). Do not edit it by hand: run
// the script again.
//
// The evaluation of a position is the sum over the codes c of own[c] times the number of empty
// points with code c for the side to move, less other[c] times that number for its opponent, plus
// best_own[the side to move's strongest code] less best_other[its opponent's], in score units:
// kScorePerLogit of them are one logit of the chance that the side to move wins, as a logistic
// regression on the games' results found it.

#include "strong/combination.h"

namespace menrak::strong {

// Score units per logit of the side to move's chance of winning.
constexpr int kScorePerLogit = 200;

struct FittedWeights {
    int own[kCombinationCount];
    int other[kCombinationCount];
    int best_own[kCombinationCount];
    int best_other[kCombinationCount];
};

// By rule: 0 free-style, 1 standard, 2 renju.
// Each row by code: nothing, closed-two, open-two, double-two, closed-three, three-two, open-three,
// three-plus, double-three, four, four-plus, four-three, winning-four, five, maybe-forbidden.
// clang-format off
constexpr FittedWeights kFittedWeights[3] = {
    // free-style: 900 games (675 on 15 x 15, 225 on 20 x 20), 16802 positions fitted, 1701 held out
    {{0, 4, -3, 0, 9, 37, 40, 50, 136, 47, 176, 916, 973, 0, 0},
     {0, 3, -4, 2, 14, 32, 31, 40, 60, 51, 157, 236, 174, 0, 0},
     {0, -8, -369, 11, 16, 194, 26, 217, 63, 152, 158, -13, 963, 0, 0},
     {0, 33, -737, -224, -68, 239, -157, 56, -55, -44, -65, 69, 85, 0, 0}},
    // standard: 900 games (900 on 15 x 15), 17341 positions fitted, 1900 held out
    {{0, 6, -1, 6, 17, 33, 37, 55, 91, 49, 162, 714, 1059, 0, 0},
     {0, 5, -3, 6, 18, 33, 29, 46, 38, 64, 148, 211, 179, 0, 0},
     {0, -185, -253, 59, 56, 264, 130, 296, 165, 274, 300, 630, 1057, 0, 0},
     {0, -135, -583, -181, -124, 230, -63, 125, -30, 104, 98, 181, 190, 0, 0}},
    // renju: 900 games (900 on 15 x 15), 18201 positions fitted, 1962 held out
    {{0, 2, 0, 3, 14, 30, 31, 43, 81, 31, 124, 669, 984, 0, 67},
     {0, 1, -1, 3, 17, 21, 24, 34, 26, 45, 126, 206, 155, 0, 15},
     {0, -45, -249, 5, 1, 207, 59, 179, 13, 162, 216, 422, 977, 0, 0},
     {0, -13, -519, -213, -149, 129, -93, 44, -14, -18, -10, 16, 90, 0, 0}},
};
// clang-format on

}  // namespace menrak::strong
