#include "ai/random_source.h"

#include <gtest/gtest.h>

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
    for (int i = 0; i < 100000; ++i) {
        const int r = random.NextRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

}  // namespace
}  // namespace menrak
