#pragma once

#include <memory>

#include "player/exact_player.h"
#include "player/player.h"
#include "player/strong_player.h"

namespace menrak::player {

// The levels a person or a manager chooses: 1 to 3 are the exact search at depths 2 to 4, 4 is
// the strong search. This is the one place that says so.
constexpr int kFirstLevel = 1;
constexpr int kStrongLevel = 4;
constexpr int kLastLevel = kStrongLevel;

constexpr bool IsStrongLevel(int level) {
    return level == kStrongLevel;
}
// The exact search's depth at levels 1 to 3.
constexpr int DepthOfLevel(int level) {
    return level + 1;
}

// The players of all levels, one of each: the strong one, with its large table, is made when a
// level first needs it.
class LevelPlayers {
  public:
    ExactPlayer& exact() { return exact_; }
    StrongPlayer& strong() {
        if (!strong_) strong_ = std::make_unique<StrongPlayer>();
        return *strong_;
    }

  private:
    ExactPlayer exact_;
    std::unique_ptr<StrongPlayer> strong_;
};

}  // namespace menrak::player
