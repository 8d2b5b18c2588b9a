#pragma once

#include <cstdint>

#include "ai/search_context.h"

namespace menrak {

// How a search ended: with a point, with none (depth 0 or less, or a board with no EMPTY
// playable point), or stopped by the hook or should_stop.
enum class SearchEnd : std::uint8_t { kPoint, kNoPoint, kStopped };

// A search's answer: the chosen point and its value, when end is kPoint. Otherwise X, Y and
// Score are 0: a reply that finds nothing adds nothing to the value of the point it answers.
struct TSearchResult {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Score = 0;
    SearchEnd end = SearchEnd::kPoint;

    bool operator==(const TSearchResult&) const = default;
};

constexpr TSearchResult kNoPoint{.end = SearchEnd::kNoPoint};
constexpr TSearchResult kStopped{.end = SearchEnd::kStopped};

constexpr std::int32_t kForcedScore = 99999999;
// Added to the side's own score of a point (attack), so that taking a point counts for more than
// denying it.
constexpr int kAttackBonus = 200;
// A defence score above this is looked at one level deeper: the opponent has at least an open
// two there.
constexpr int kDeeperLookAbove = 400;

// Progress of the top-level scan at (x, y) in per cent: the share of the 361 points already
// passed, 0 at (4, 4) to 99 at (22, 22).
constexpr int Progress(int x, int y) {
    return (1900 * x + 100 * y - 8000) / 361;
}

// Chooses the point where side plays next: a forced point (a five, a block of the opponent's
// five, a double four, its block, a four-three, its block) when there is one, else the best
// valued EMPTY point with a deeper look wherever the opponent's score exceeds kDeeperLookAbove.
// Adds 1 to NodeCount at every call, draws from state.random, and leaves the board as it found it.
TSearchResult SearchMove(SearchContext& state, int side, int depth);

// The same search written out literally, one cell test at a time: the reference that every
// faster form must agree with, call for call and draw for draw.
TSearchResult ReferenceSearchMove(SearchContext& state, int side, int depth);

}  // namespace menrak
