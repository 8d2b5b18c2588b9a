#include "ai/search.h"

#include "ai/fast_search.h"

namespace menrak {

TSearchResult SearchMove(SearchContext& state, int side, int depth) {
    return FastSearchMove(state, side, depth);
}

}  // namespace menrak
