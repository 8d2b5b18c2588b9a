#pragma once

#include <cstdint>
#include <functional>

#include "ai/random_source.h"
#include "board/board.h"

namespace menrak {

// Told at each point of the evaluation of the search whose depth equals SearchDepth, before the
// point is looked at: the progress in per cent (0..99) and NodeCount at that moment. The window
// shows them and lets pending events in here. Returning false abandons the search.
using SearchHook = std::function<bool(int progress, int node_count)>;

// Everything the rules and the computer player keep between calls: the board, the search's
// counters and level, and the random source. The main window owns one, and so does the headless
// engine; nothing here needs a window.
struct EngineState {
    BoardGrid Board;
    std::int32_t NodeCount = 0;    // calls of SearchMove since it was last set to 0
    std::int32_t SearchDepth = 2;  // the depth whose call reports progress to the hook
    RandomSource random;
    std::int64_t evaluations = 0;  // calls of ScorePoint made by searches
    SearchHook hook;
    // Set when the hook asks to stop; every level of a running search then unwinds at once,
    // taking back its trial stone. Whoever starts a search clears it.
    bool search_abandoned = false;
};

// Adds count to NodeCount. A long demo at the deepest level makes billions of calls, past the
// range of the counter: it wraps around as 32-bit arithmetic does, instead of overflowing.
inline void AddNodes(EngineState& state, std::uint32_t count) {
    state.NodeCount =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(state.NodeCount) + count);
}

}  // namespace menrak
