#pragma once

#include <array>

#include "strong/board_scan.h"
#include "strong/move_picker.h"

// One record for each ply of the alpha-beta search, made once with the search: what the node
// found on the board and the moves it tries, so that no node copies a scan into its frame or
// allocates a list.

namespace menrak::strong {

constexpr int kMaxPly = 64;

struct PlyRecord {
    BoardScan scan;
    MoveList moves;
};

using SearchStack = std::array<PlyRecord, kMaxPly + 1>;

}  // namespace menrak::strong
