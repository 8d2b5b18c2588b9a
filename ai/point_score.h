#pragma once

#include "ai/random_source.h"
#include "board/board.h"

namespace menrak {

// The rules of the point score, each written once: the terms a stone's shapes earn, their bases
// and the ranges of the noise drawn for them. Both searches score through ScoreOfCounts, and the
// score classes (score_class.h) derive their bounds from these values.
namespace point_score {

// A large term: its base, and the noise that is added to it, draw % noise_range, 0..range - 1.
struct Term {
    int base;
    int noise_range;
};

constexpr Term kDoubleThree = {200000, 10000};  // two or more open threes
constexpr Term kSingleFour = {100000, 10000};   // exactly one four
constexpr Term kSingleThree = {90000, 1000};    // exactly one open three
constexpr int kPerOpenTwo = 500;
constexpr int kLastNoiseRange = 100;  // the noise drawn at every point, after the twos

}  // namespace point_score

// The score of a point where a stone of the side would make these counts, its noise drawn from
// next() in the order of the terms, each only when its term applies: double three, single four,
// single three, then the twos with the noise that is always drawn. One to three draws.
template <typename Next>
int ScoreOfCounts(int threes, int fours, int twos, Next&& next) {
    using namespace point_score;
    int score = 0;
    if (threes >= 2) score += kDoubleThree.base + next() % kDoubleThree.noise_range;
    if (fours == 1) score += kSingleFour.base + next() % kSingleFour.noise_range;
    if (threes == 1) score += kSingleThree.base + next() % kSingleThree.noise_range;
    return score + kPerOpenTwo * twos + next() % kLastNoiseRange;
}

// The heuristic value of the EMPTY playable point (x, y) for side: a bonus for two or more open
// threes, for exactly one four, for exactly one open three, and 500 for each open two, each with
// a little noise drawn from random. Makes one to three draws; 0..324097.
int ScorePoint(const BoardGrid& board, RandomSource& random, int x, int y, int side);

}  // namespace menrak
