#pragma once

#include <cstdint>

#include "ai/line_patterns.h"

// What the point score of a side makes of a point's shapes, without its noise. ScorePoint adds
// up to four terms: double three (200000 + 0..9999), single four (100000 + 0..9999), single three
// (90000 + 0..999) and 500 per open two (+ 0..99, always drawn). The terms that apply give the
// point's class; the class fixes the score's range and how many draws it takes, whatever the
// draws turn out to be.

namespace menrak {

namespace score_class {

// Which of the large terms apply, numbered in the order of their bases: none, single three,
// single four, four and three, double three, double three and four.
constexpr int kTermCount = 6;
constexpr int kTermBase[kTermCount] = {0, 90000, 100000, 190000, 200000, 300000};
constexpr int kTermNoise[kTermCount] = {99, 1098, 10098, 11097, 10098, 20097};

// A class is term * 9 + open twos (0..8). Both the lowest and the highest score of a class grow
// with its number, so the best that any point can score is bounded by the highest class present.
constexpr int kTwosPerTerm = 9;
constexpr int kCount = kTermCount * kTwosPerTerm;

constexpr int Of(std::uint32_t side_shapes) {
    const int fours = shape::Fours(side_shapes);
    const int threes = shape::Threes(side_shapes);
    const int term = threes >= 2 ? (fours == 1 ? 5 : 4)
                                 : (fours == 1 ? (threes == 1 ? 3 : 2) : (threes == 1 ? 1 : 0));
    return term * kTwosPerTerm + shape::Twos(side_shapes);
}

// The lowest and the highest score a point of the class can get.
constexpr int Low(int c) {
    return kTermBase[c / kTwosPerTerm] + 500 * (c % kTwosPerTerm);
}
constexpr int High(int c) {
    return Low(c) + kTermNoise[c / kTwosPerTerm];
}

// Class 0 scores 0..99; every other class at least 500. So the search's deeper look, which
// needs the opponent's score above 400, happens exactly at the points outside class 0.
constexpr int kQuiet = 0;

}  // namespace score_class

}  // namespace menrak
