#pragma once

#include <cstddef>
#include <utility>

#include "ai/random_source.h"
#include "board/board.h"

namespace menrak {

// How the computer values a point: the one place to change it. Both searches score through
// ScoreOfCounts, and everything the fast search knows of the rule (score_class.h: the classes,
// their bounds, their draws) is worked out from what is written here when the program is built.
namespace point_score {

// A large term: which counts earn it, its base, and the noise that is added to it,
// draw % noise_range, 0..noise_range - 1.
struct Term {
    bool (*applies)(int threes, int fours);
    int base;
    int noise_range;
};

// The large terms in the order their noise is drawn.
inline constexpr Term kTerms[] = {
    {[](int threes, int) { return threes >= 2; }, 200000, 10000},  // two or more open threes
    {[](int, int fours) { return fours == 1; }, 100000, 10000},    // exactly one four
    {[](int threes, int) { return threes == 1; }, 90000, 1000},    // exactly one open three
};
inline constexpr int kTermCount = sizeof(kTerms) / sizeof(kTerms[0]);

inline constexpr int kPerOpenTwo = 500;
inline constexpr int kLastNoiseRange = 100;  // the noise drawn at every point, after the twos

// Bit t is set when term t applies to these counts.
constexpr int TermsThatApply(int threes, int fours) {
    int terms = 0;
    for (int t = 0; t < kTermCount; ++t) {
        if (kTerms[t].applies(threes, fours)) terms |= 1 << t;
    }
    return terms;
}

}  // namespace point_score

// The score of a point where a stone of the side would make these counts: the base of every
// large term that applies with its noise, drawn from next() in the order of the terms, then the
// open twos and the noise that is always drawn. One draw, and one more per term that applies.
template <typename Next>
int ScoreOfCounts(int threes, int fours, int twos, Next&& next) {
    using namespace point_score;
    int score = 0;
    // Term by term, in order (a fold over the comma is evaluated left to right), each with its
    // numbers known to the compiler, which turns the remainder into a multiplication.
    auto add_terms = [&]<std::size_t... t>(std::index_sequence<t...>) {
        ((score +=
          kTerms[t].applies(threes, fours) ? kTerms[t].base + next() % kTerms[t].noise_range : 0),
         ...);
    };
    add_terms(std::make_index_sequence<kTermCount>{});
    return score + kPerOpenTwo * twos + next() % kLastNoiseRange;
}

// The heuristic value of the EMPTY playable point (x, y) for side: ScoreOfCounts of what a
// stone of side there would make, drawing from random. score_class::kHighestScore is the most
// it can give.
int ScorePoint(const BoardGrid& board, RandomSource& random, int x, int y, int side);

}  // namespace menrak
