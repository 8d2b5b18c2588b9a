#include "ai/search.h"

namespace menrak {

TSearchResult SearchMove(EngineState& state, int side, int depth) {
    return ReferenceSearchMove(state, side, depth);
}

}  // namespace menrak
