#pragma once

#include <array>
#include <cstdint>

#include "ai/line_patterns.h"
#include "ai/point_score.h"
#include "ai/search.h"

// What the point score of a side makes of a point's shapes, without its noise. The terms of
// ScorePoint that apply give the point's class; the class fixes the score's range and how many
// draws it takes, whatever the draws turn out to be.

namespace menrak {

namespace score_class {

// Which of the large terms apply, numbered in the order of their bases: none, single three,
// single four, four and three, double three, double three and four.
constexpr int kTermCount = 6;
struct Terms {
    bool double_three;
    bool single_four;
    bool single_three;
};
constexpr Terms kTerms[kTermCount] = {
    {false, false, false}, {false, false, true}, {false, true, false},
    {false, true, true},   {true, false, false}, {true, true, false},
};

// The sum of the bases of the term's large terms.
constexpr int TermBase(int term) {
    using namespace point_score;
    const Terms t = kTerms[term];
    return (t.double_three ? kDoubleThree.base : 0) + (t.single_four ? kSingleFour.base : 0) +
           (t.single_three ? kSingleThree.base : 0);
}
// The most noise a point of the term can get: the top of each range it draws from.
constexpr int TermNoise(int term) {
    using namespace point_score;
    const Terms t = kTerms[term];
    return (t.double_three ? kDoubleThree.noise_range - 1 : 0) +
           (t.single_four ? kSingleFour.noise_range - 1 : 0) +
           (t.single_three ? kSingleThree.noise_range - 1 : 0) + kLastNoiseRange - 1;
}

// The same as tables, for the search's inner loops.
constexpr std::array<int, kTermCount> kTermBase = [] {
    std::array<int, kTermCount> base{};
    for (int term = 0; term < kTermCount; ++term)
        base[term] = TermBase(term);
    return base;
}();
constexpr std::array<int, kTermCount> kTermNoise = [] {
    std::array<int, kTermCount> noise{};
    for (int term = 0; term < kTermCount; ++term)
        noise[term] = TermNoise(term);
    return noise;
}();

// A class is term * 9 + open twos (0..8).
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
    return kTermBase[c / kTwosPerTerm] + point_score::kPerOpenTwo * (c % kTwosPerTerm);
}
constexpr int High(int c) {
    return Low(c) + kTermNoise[c / kTwosPerTerm];
}

// Class 0 scores 0..99, every other class more than the defence score above which the search
// looks deeper: it looks deeper exactly at the points outside class 0.
constexpr int kQuiet = 0;

constexpr bool BoundsRiseWithTheClass() {
    for (int c = 1; c < kCount; ++c) {
        if (Low(c) <= Low(c - 1) || High(c) <= High(c - 1)) return false;
    }
    return true;
}

// The fast search bounds the best score of a node by the highest class present and passes over
// the classes below the best lower bound, which is right only because both bounds rise with the
// class.
static_assert(BoundsRiseWithTheClass());
static_assert(High(kQuiet) <= kDeeperLookAbove && Low(kQuiet + 1) > kDeeperLookAbove);
// The most that ScorePoint can give.
static_assert(High(kCount - 1) == 324097);

}  // namespace score_class

}  // namespace menrak
