#pragma once

#include <cstdint>
#include <functional>

#include "ai/random_source.h"
#include "board/board.h"

namespace menrak {

// Told at each point of the evaluation of the search whose depth equals SearchDepth, before the
// point is looked at: the progress in per cent (0..99) and NodeCount at that moment. The window
// shows them and lets pending events in here. Returning false stops the search: every level of it
// unwinds at once, taking back its trial stone, and it ends as kStopped.
//
// The hook may report and may stop; it changes nothing the search reads (the board, the level,
// the counters, the random source) and starts no search on the same state. SearchDepth is the
// depth a search starts at, or one that none of its calls has (greater, or 0 or less), so only
// the top-level call reports. Debug builds check all this.
using SearchHook = std::function<bool(int progress, std::int64_t node_count)>;

// Asked now and then during all of a search's work, often enough that a search ends within a
// millisecond or so of it turning true; true abandons the search as the hook's false does. The
// engine keeps its clock and watches its input here.
using StopCheck = std::function<bool()>;

// Everything the computer player keeps between searches: the board, the search's counters and
// level, the random source and who is told of its progress. The main window's game owns one,
// and so does the headless engine; nothing here needs a window.
struct SearchContext {
    BoardGrid Board;
    // Calls of SearchMove since it was last set to 0. A long demo at the deepest level makes
    // billions of calls, so it is counted in 64 bits.
    std::int64_t NodeCount = 0;
    std::int32_t SearchDepth = 2;  // the depth whose call reports progress to the hook
    RandomSource random;
    std::int64_t evaluations = 0;  // calls of ScorePoint made by searches
    SearchHook hook;
    StopCheck should_stop;
};

// Adds count to NodeCount.
inline void AddNodes(SearchContext& state, std::uint64_t count) {
    state.NodeCount += static_cast<std::int64_t>(count);
}

}  // namespace menrak
