#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "ai/counters.h"
#include "ai/line_patterns.h"
#include "ai/point_score.h"
#include "ai/search.h"

// What the point score of a side makes of a point's shapes, without its noise, worked out from
// point_score.h when the program is built. The large terms that apply give the point's band; the
// band and the open twos give its class; the class fixes the score's range and how many draws it
// takes, whatever the draws turn out to be. The static_asserts at the end say what the fast
// search assumes of the rule.

namespace menrak {

namespace score_class {

// A set of large terms that some counts earn together (bit t for point_score::kTerms[t]), with
// the sum of their bases, the most noise they can add (the top of each range, the last noise's
// included) and the draws they make besides the last noise's.
struct Band {
    int terms = 0;
    int base = 0;
    int noise = 0;
    int term_draws = 0;
};

constexpr Band BandOfTerms(int terms) {
    using namespace point_score;
    Band band;
    band.terms = terms;
    band.noise = kLastNoiseRange - 1;
    for (int t = 0; t < kTermCount; ++t) {
        if ((terms >> t & 1) == 0) continue;
        band.base += kTerms[t].base;
        band.noise += kTerms[t].noise_range - 1;
        ++band.term_draws;
    }
    return band;
}

// Every band that counts the counters can give earn, lowest base first (then least noise).
struct BandList {
    std::array<Band, 1 << point_score::kTermCount> of{};
    int count = 0;
};
constexpr BandList FindBands() {
    BandList list;
    for (int fours = 0; fours <= kMostFours; ++fours) {
        for (int threes = 0; threes <= kMostThrees; ++threes) {
            const Band band = BandOfTerms(point_score::TermsThatApply(threes, fours));
            int at = list.count;
            bool known = false;
            for (int i = 0; i < list.count; ++i)
                known = known || list.of[i].terms == band.terms;
            if (known) continue;
            while (at > 0 &&
                   (list.of[at - 1].base > band.base ||
                    (list.of[at - 1].base == band.base && list.of[at - 1].noise > band.noise))) {
                list.of[at] = list.of[at - 1];
                --at;
            }
            list.of[at] = band;
            ++list.count;
        }
    }
    return list;
}
inline constexpr BandList kBands = FindBands();
inline constexpr int kBandCount = kBands.count;

// The band of the counts in a class key (shape::ClassKey); keys no counter gives get band 0.
inline constexpr std::array<std::uint8_t, shape::kClassKeyCount> kBandOfKey = [] {
    std::array<std::uint8_t, shape::kClassKeyCount> band_of{};
    for (int key = 0; key < shape::kClassKeyCount; ++key) {
        const int terms =
            point_score::TermsThatApply(shape::ThreesOfKey(key), shape::FoursOfKey(key));
        for (int b = 0; b < kBandCount; ++b) {
            if (kBands.of[b].terms == terms) band_of[key] = static_cast<std::uint8_t>(b);
        }
    }
    return band_of;
}();

// A class is band * kTwosPerBand + open twos.
inline constexpr int kTwosPerBand = kMostTwos + 1;
inline constexpr int kCount = kBandCount * kTwosPerBand;

constexpr int OfKey(int class_key, int twos) {
    return kBandOfKey[class_key] * kTwosPerBand + twos;
}
constexpr int Of(std::uint32_t side_shapes) {
    return OfKey(shape::ClassKey(side_shapes), shape::Twos(side_shapes));
}

// The lowest and the highest score a point of the class can get.
constexpr int Low(int c) {
    return kBands.of[c / kTwosPerBand].base + point_score::kPerOpenTwo * (c % kTwosPerBand);
}
constexpr int High(int c) {
    return Low(c) + kBands.of[c / kTwosPerBand].noise;
}
// The draws a point of the class makes besides the last noise's: one per large term.
constexpr int TermDraws(int c) {
    return kBands.of[c / kTwosPerBand].term_draws;
}

// The most that ScorePoint can give, and the most draws one point score makes for large terms.
inline constexpr int kHighestScore = High(kCount - 1);
inline constexpr int kMostTermDraws = [] {
    int most = 0;
    for (int b = 0; b < kBandCount; ++b)
        most = most > kBands.of[b].term_draws ? most : kBands.of[b].term_draws;
    return most;
}();

// No term and no open two.
inline constexpr int kQuiet = 0;

constexpr bool NoiseRangesArePositive() {
    for (const point_score::Term& term : point_score::kTerms) {
        if (term.noise_range < 1) return false;
    }
    return point_score::kLastNoiseRange >= 1;
}
constexpr bool BoundsRiseWithTheClass() {
    for (int c = 1; c < kCount; ++c) {
        if (Low(c) <= Low(c - 1) || High(c) <= High(c - 1)) return false;
    }
    return true;
}

// What the fast search assumes of the rule.
static_assert(NoiseRangesArePositive(),
              "a noise range must be at least 1: the noise is draw % range");
static_assert(kCount <= 64,
              "too many classes: the classes present for a side are the bits of one 64-bit word");
static_assert(BoundsRiseWithTheClass(),
              "a class's lowest and highest scores must rise with the class: the fast search "
              "bounds a node by the highest class present and passes over the classes below the "
              "best lower bound");
static_assert(kBands.of[0].terms == 0 && High(kQuiet) <= kDeeperLookAbove,
              "the quiet class (no term, no open two) must score at most kDeeperLookAbove: the "
              "search looks no deeper there");
static_assert(Low(kQuiet + 1) > kDeeperLookAbove,
              "every class but the quiet one must score above kDeeperLookAbove: the fast search "
              "looks deeper exactly at the points outside the quiet class");
static_assert(2 * kHighestScore + kAttackBonus < kForcedScore,
              "a reply that finds a forced point must outweigh every other reply");

}  // namespace score_class

}  // namespace menrak
