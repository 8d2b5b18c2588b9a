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
// Besides, scattered boards: 10 to 80 stones (10 to 20 for kFewScattered) of both sides on random
// points, without a forced point, where the search looks deeper almost everywhere. The reference
// takes seconds on them at depth 3 and minutes to an hour at depth 4, so they are not among
// kAllKinds.
enum class PositionKind {
    kSparse,
    kPlayed,
    kCrowded,
    kEdges,
    kThreats,
    kNearlyFull,
    kFull,
    kRoom,
    kScattered,
    kFewScattered
};

inline const std::vector<PositionKind> kAllKinds = {
    PositionKind::kSparse,  PositionKind::kPlayed,     PositionKind::kCrowded, PositionKind::kEdges,
    PositionKind::kThreats, PositionKind::kNearlyFull, PositionKind::kFull,    PositionKind::kRoom,
};

BoardGrid MakePosition(std::mt19937& rng, PositionKind kind);

}  // namespace menrak::test
