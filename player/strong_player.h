#pragma once

#include <cstddef>

#include "player/player.h"
#include "strong/strong_search.h"

namespace menrak::player {

// Level 4: the strong search within the request's positions or time (at least one of them, or a
// stop, should bound it). It keeps its transposition table from one request to the next.
class StrongPlayer : public Player {
  public:
    explicit StrongPlayer(std::size_t table_bytes = strong::kDefaultTableBytes)
        : search_(table_bytes) {}

    // Any board from kSmallestSide to kLargestSide on a side (rectangles too), by any rule.
    bool Plays(const Position& position) const override;
    Result Play(const Request& request) override;

    strong::StrongSearch& search() { return search_; }

  private:
    strong::StrongSearch search_;
};

}  // namespace menrak::player
