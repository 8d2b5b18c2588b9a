#include "ai/counters.h"
#include "ai/point_score.h"
#include "ai/search.h"
#include "board/five.h"

namespace menrak {

namespace {

// One search, call by call. stopped is set when the hook or should_stop asks to stop; every level
// then unwinds at once, taking back its trial stone.
class ReferenceSearch {
  public:
    explicit ReferenceSearch(SearchContext& state) : state_(state) {}

    TSearchResult Search(int side, int depth);

  private:
    // Whether the search is stopped, asking should_stop first. The search asks before each point
    // it looks at and before each column of a forced scan, so little work lies between two
    // questions.
    bool Stopped() {
        if (!stopped_ && state_.should_stop && state_.should_stop()) stopped_ = true;
        return stopped_;
    }

    // The first EMPTY point in scan order (x outer, y inner) that passes test, or none. A search
    // stopped during the scan ends it as if found.
    template <typename Test>
    bool FindForced(TSearchResult& found, Test test) {
        const BoardGrid& b = state_.Board;
        for (int x = kFirstPoint; x <= kLastPoint; ++x) {
            if (Stopped()) {
                found = kStopped;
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

    SearchContext& state_;
    bool stopped_ = false;
};

TSearchResult ReferenceSearch::Search(int side, int depth) {
    SearchContext& state = state_;
    AddNodes(state, 1);
    if (depth <= 0) return kNoPoint;
    BoardGrid& b = state.Board;
    const int o = Opponent(side);

    TSearchResult forced;
    if (FindForced(forced, [&](int x, int y) { return MakesFive(b, x, y, side); }) ||
        FindForced(forced, [&](int x, int y) { return MakesFive(b, x, y, o); }) ||
        FindForced(forced, [&](int x, int y) { return CountFours(b, x, y, side) >= 2; }) ||
        FindForced(forced, [&](int x, int y) { return CountFours(b, x, y, o) >= 2; }) ||
        FindForced(forced,
                   [&](int x, int y) {
                       return CountFours(b, x, y, side) != 0 && CountThrees(b, x, y, side) != 0;
                   }) ||
        FindForced(forced, [&](int x, int y) {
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
                stopped_ = true;
            }
            if (Stopped()) return kStopped;
            if (b[x][y] != EMPTY) continue;

            const int attack = ScorePoint(b, state.random, x, y, side) + kAttackBonus;
            ++state.evaluations;
            if (attack > best.Score) best = {x, y, attack};
            int defence = ScorePoint(b, state.random, x, y, o);
            ++state.evaluations;
            if (defence > best.Score) best = {x, y, defence};

            b[x][y] = side;  // the trial stone
            if (defence > kDeeperLookAbove) {
                const TSearchResult reply = Search(o, depth - 1);
                defence += reply.Score;
                if (defence > best.Score) best = {x, y, defence};
            }
            b[x][y] = EMPTY;
            if (stopped_) return kStopped;
        }
    }
    // Only a board with no EMPTY point leaves nothing chosen: every point scores above 0.
    if (best.X == 0) return kNoPoint;
    return best;
}

}  // namespace

TSearchResult ReferenceSearchMove(SearchContext& state, int side, int depth) {
    ReferenceSearch search(state);
    return search.Search(side, depth);
}

}  // namespace menrak
