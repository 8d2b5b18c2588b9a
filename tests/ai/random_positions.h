#pragma once

#include <random>
#include <string>
#include <vector>

#include "board/board.h"

namespace menrak::test {

// The kinds of position the fast search is compared on, each stressing something else: few
// stones, positions from play, dense random boards, stones along the edges, lines of three and
// four that give forced points to either side, boards with few or no EMPTY points left, and a
// small empty room in an otherwise full board, where even depth 4 is quick for the reference.
enum class PositionKind { kSparse, kPlayed, kCrowded, kEdges, kThreats, kNearlyFull, kFull, kRoom };

inline const std::vector<PositionKind> kAllKinds = {
    PositionKind::kSparse,  PositionKind::kPlayed,     PositionKind::kCrowded, PositionKind::kEdges,
    PositionKind::kThreats, PositionKind::kNearlyFull, PositionKind::kFull,    PositionKind::kRoom,
};

BoardGrid MakePosition(std::mt19937& rng, PositionKind kind);

}  // namespace menrak::test
