#pragma once

#include <string>
#include <vector>

#include "board/board.h"

namespace menrak {

// A board of stones spread at random, as a person who scatters stones or an opening book gives
// them, and the side to move.
struct ScatteredPosition {
    std::string name;
    int side;
    BoardGrid board;
};

// The fixed set that `menrak-engine bench` searches beside its positions of play: boards of 10
// to 80 stones, black and white in turn on random points, each for both sides to move. They are
// drawn from the game's own random source with a fixed seed, so they are the same on every
// machine and with every library. Boards where either side already has a forced point (a five, a
// double four or a four and a three to make) are passed over: a search there ends at once.
const std::vector<ScatteredPosition>& ScatteredPositions();

}  // namespace menrak
