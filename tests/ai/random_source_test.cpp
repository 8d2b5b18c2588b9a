#include "ai/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace menrak {
namespace {

std::vector<int> Draws(RandomSource& random, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.NextRandom());
    return draws;
}

TEST(RandomSourceTest, KnownSequences) {
    RandomSource one;
    one.SeedRandom(1);
    EXPECT_EQ(Draws(one, 5), (std::vector<int>{130, 10982, 1090, 11656, 7117}));

    RandomSource zero;
    zero.SeedRandom(0);
    EXPECT_EQ(Draws(zero, 4), (std::vector<int>{346, 130, 10982, 1090}));
}

TEST(RandomSourceTest, SeedMakesOneDrawThatIsThrownAway) {
    RandomSource random;
    random.set_state(1);
    EXPECT_EQ(random.NextRandom(), 346);  // what SeedRandom(1) discards
    RandomSource seeded;
    seeded.SeedRandom(1);
    EXPECT_EQ(seeded.state(), random.state());
    EXPECT_EQ(seeded.draws(), 1u);
}

TEST(RandomSourceTest, StateWrapsModuloTwoToThe32) {
    RandomSource random;
    random.set_state(0xFFFFFFFFu);
    random.NextRandom();
    EXPECT_EQ(random.state(), 0xFFFFFFFFu * 22695477u + 1u);
}

// The draws are the fifteen bits 16 to 30 of the state: over a million of them, both ends of
// 0..32767 come up, and the values below and above the middle come up about equally often.
TEST(RandomSourceTest, DrawsSpanFifteenBits) {
    RandomSource random;
    random.SeedRandom(7);
    int lowest = 32767, highest = 0, upper_half = 0;
    constexpr int kDraws = 1000000;
    for (int i = 0; i < kDraws; ++i) {
        const int r = random.NextRandom();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        upper_half += r >= 16384;
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
    EXPECT_NEAR(upper_half, kDraws / 2, kDraws / 100);
}

}  // namespace
}  // namespace menrak
