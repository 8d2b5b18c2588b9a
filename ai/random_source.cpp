#include "ai/random_source.h"

namespace menrak {

void RandomSource::SeedRandom(std::uint32_t seed) {
    state_ = seed;
    NextRandom();
}

int RandomSource::NextRandom() {
    state_ = state_ * kMultiplier + kIncrement;
    ++draws_;
    return static_cast<int>((state_ >> 16) & 32767);
}

}  // namespace menrak
