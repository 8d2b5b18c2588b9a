#pragma once

#include "ai/search.h"
#include "ai/search_context.h"

namespace menrak {

// SearchMove computed without walking the tree call by call. It returns what
// ReferenceSearchMove returns and leaves NodeCount, evaluations and the random source exactly as
// it would, calls the hook at the same moments with the same numbers, and stops in the same way
// when the hook asks it to. should_stop is asked all through its work, both passes included, and
// abandons it as the hook does.
//
// It rests on two facts. The shape of the tree (which nodes find a forced point, where the
// search looks deeper, how many draws every point score makes) depends on the position alone,
// so it is counted from incrementally kept pattern sets. And the draws matter only where they
// can still change a maximum: a node's value lies between bounds known from the shapes, and only
// the points whose bounds reach the best lower bound get their noise drawn, by moving the
// generator straight to the right place. ai/README.md is the map: its words, the life of a
// depth-4 call, and which test guards which piece.
TSearchResult FastSearchMove(SearchContext& state, int side, int depth);

}  // namespace menrak
