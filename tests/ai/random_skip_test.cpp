#include <gtest/gtest.h>

#include "ai/random_source.h"

namespace menrak {
namespace {

// Skipping k draws must leave the generator exactly where k calls of NextRandom leave it, across
// the byte boundaries of k where the jump tables change, and count the draws.
TEST(RandomSkipTest, SkipEqualsDrawingOneByOne) {
    for (std::uint64_t k : {0ULL, 1ULL, 2ULL, 255ULL, 256ULL, 257ULL, 65535ULL, 65536ULL, 65537ULL,
                            16777216ULL + 3ULL}) {
        RandomSource drawn;
        drawn.SeedRandom(1234567);
        RandomSource skipped = drawn;
        for (std::uint64_t i = 0; i < k; ++i)
            drawn.NextRandom();
        skipped.Skip(k);
        EXPECT_EQ(skipped.state(), drawn.state()) << k << " draws";
        EXPECT_EQ(skipped.draws(), drawn.draws()) << k << " draws";
        EXPECT_EQ(skipped.NextRandom(), drawn.NextRandom()) << k << " draws";
    }
}

// The generator's period is 2^32: a skip that long changes the state not at all, but still
// counts.
TEST(RandomSkipTest, FullPeriodReturnsToTheSameState) {
    RandomSource random;
    random.SeedRandom(42);
    const std::uint32_t before = random.state();
    const std::uint64_t draws = random.draws();
    random.Skip(std::uint64_t{1} << 32);
    EXPECT_EQ(random.state(), before);
    EXPECT_EQ(random.draws(), draws + (std::uint64_t{1} << 32));
    EXPECT_EQ(RandomSource::StateAfter(before, (std::uint64_t{1} << 32) + 7),
              RandomSource::StateAfter(before, 7));
}

}  // namespace
}  // namespace menrak
