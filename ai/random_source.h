#pragma once

#include <cstdint>

namespace menrak {

// The game's one source of noise: a linear congruential generator with a 32-bit state. The seed,
// the level and the position decide every computer move, so its sequence is part of the game.
class RandomSource {
  public:
    // state = seed, then one draw that is thrown away.
    void SeedRandom(std::uint32_t seed);

    // The next draw, 0..32767: bits 16 to 30 of the advanced state.
    int NextRandom() {
        ++draws_;
        return DrawFrom(state_);
    }

    // One draw from a bare generator state, advancing it: the one step of the generator.
    static int DrawFrom(std::uint32_t& state) {
        state = state * kMultiplier + kIncrement;
        return static_cast<int>((state >> 16) & 32767);
    }

    std::uint32_t state() const { return state_; }
    void set_state(std::uint32_t state) { state_ = state; }

    // Moves the state on by count draws at once, as count calls of NextRandom would, and counts
    // them. The search uses it to pass over draws whose values cannot change its answer.
    void Skip(std::uint64_t count);

    // The state after count draws from state, computed in a few steps rather than count.
    static std::uint32_t StateAfter(std::uint32_t state, std::uint64_t count);

    // Draws made since the object was made, the seed's own draw included.
    std::uint64_t draws() const { return draws_; }

    static constexpr std::uint32_t kMultiplier = 22695477;  // 0x15A4E35
    static constexpr std::uint32_t kIncrement = 1;

  private:
    std::uint32_t state_ = 0;
    std::uint64_t draws_ = 0;
};

}  // namespace menrak
