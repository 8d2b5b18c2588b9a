#include "ai/random_source.h"

#include <array>

namespace menrak {

namespace {

// One draw is the affine map s -> m * s + a (mod 2^32); n draws are that map composed n times,
// again of the form m * s + a. The generator's period is 2^32, so n matters only modulo 2^32.
struct Affine {
    std::uint32_t m = 1;
    std::uint32_t a = 0;
};

// first, then second
constexpr Affine Then(Affine first, Affine second) {
    return {second.m * first.m, second.m * first.a + second.a};
}

// For each byte position b of n and each byte value v, the map of v * 256^b draws: any n is then
// four compositions.
struct JumpTables {
    std::array<std::array<Affine, 256>, 4> by_byte;
};

constexpr JumpTables MakeJumpTables() {
    JumpTables t{};
    Affine unit{RandomSource::kMultiplier, RandomSource::kIncrement};
    for (int b = 0; b < 4; ++b) {
        t.by_byte[b][0] = Affine{};
        for (int v = 1; v < 256; ++v)
            t.by_byte[b][v] = Then(t.by_byte[b][v - 1], unit);
        // unit becomes the map of 256^(b + 1) draws
        unit = Then(t.by_byte[b][255], unit);
    }
    return t;
}

constexpr JumpTables kJumps = MakeJumpTables();

}  // namespace

std::uint32_t RandomSource::StateAfter(std::uint32_t state, std::uint64_t count) {
    const auto n = static_cast<std::uint32_t>(count);
    for (int b = 0; b < 4; ++b) {
        const Affine& f = kJumps.by_byte[b][(n >> (8 * b)) & 255];
        state = f.m * state + f.a;
    }
    return state;
}

void RandomSource::Skip(std::uint64_t count) {
    state_ = StateAfter(state_, count);
    draws_ += count;
}

void RandomSource::SeedRandom(std::uint32_t seed) {
    state_ = seed;
    NextRandom();
}

}  // namespace menrak
