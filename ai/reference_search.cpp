#include "ai/counters.h"
#include "ai/point_score.h"
#include "ai/search.h"
#include "board/five.h"

namespace menrak {

namespace {

// Whether the search is abandoned, asking should_stop first. The search asks before each point
// it looks at and before each column of a forced scan, so little work lies between two questions.
bool Stopped(SearchContext& state) {
    if (!state.search_abandoned && state.should_stop && state.should_stop()) {
        state.search_abandoned = true;
    }
    return state.search_abandoned;
}

// The first EMPTY point in scan order (x outer, y inner) that passes test, or none. A search
// abandoned during the scan ends it with no point, as if found.
template <typename Test>
bool FindForced(SearchContext& state, TSearchResult& found, Test test) {
    const BoardGrid& b = state.Board;
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        if (Stopped(state)) {
            found = {};
            return true;
        }
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (b[x][y] != EMPTY) continue;
            if (test(x, y)) {
                found = {x, y, kForcedScore};
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TSearchResult ReferenceSearchMove(SearchContext& state, int side, int depth) {
    AddNodes(state, 1);
    if (depth <= 0) return {};
    BoardGrid& b = state.Board;
    const int o = Opponent(side);

    TSearchResult forced;
    if (FindForced(state, forced, [&](int x, int y) { return MakesFive(b, x, y, side); }) ||
        FindForced(state, forced, [&](int x, int y) { return MakesFive(b, x, y, o); }) ||
        FindForced(state, forced, [&](int x, int y) { return CountFours(b, x, y, side) >= 2; }) ||
        FindForced(state, forced, [&](int x, int y) { return CountFours(b, x, y, o) >= 2; }) ||
        FindForced(state, forced,
                   [&](int x, int y) {
                       return CountFours(b, x, y, side) != 0 && CountThrees(b, x, y, side) != 0;
                   }) ||
        FindForced(state, forced, [&](int x, int y) {
            return CountFours(b, x, y, o) != 0 && CountThrees(b, x, y, o) != 0;
        })) {
        return forced;
    }

    TSearchResult best;
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            // SearchDepth is read afresh at every point: a level chosen meanwhile counts.
            if (depth == state.SearchDepth && state.hook &&
                !state.hook(Progress(x, y), state.NodeCount)) {
                state.search_abandoned = true;
            }
            if (Stopped(state)) return {};
            if (b[x][y] != EMPTY) continue;

            const int attack = ScorePoint(b, state.random, x, y, side) + kAttackBonus;
            ++state.evaluations;
            if (attack > best.Score) best = {x, y, attack};
            int defence = ScorePoint(b, state.random, x, y, o);
            ++state.evaluations;
            if (defence > best.Score) best = {x, y, defence};

            b[x][y] = side;  // the trial stone
            if (defence > kDeeperLookAbove) {
                const TSearchResult reply = ReferenceSearchMove(state, o, depth - 1);
                defence += reply.Score;
                if (defence > best.Score) best = {x, y, defence};
            }
            b[x][y] = EMPTY;
            if (state.search_abandoned) return {};
        }
    }
    return best;
}

}  // namespace menrak
