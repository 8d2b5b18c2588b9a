/*
 * Runs one search on a context that outlives the request. Play turns down unsupported boards and
 * finished games, installs the request's callbacks in the context, calls search_ and translates
 * its outcome into a Result.
 */
#include "player/exact_player.h"

#include "board/five.h"

namespace menrak::player {

Result ExactPlayer::Play(const Request& request) {
    const Clock::time_point start = Clock::now();
    Result result;
    if (!Plays(request.position)) {
        result.reason = Reason::kUnsupported;
        return result;
    }
    context_.Board = request.position.ToGrid();
    if (HasFive(context_.Board, BLACK) || HasFive(context_.Board, WHITE)) {
        result.reason = Reason::kGameOver;
        return result;
    }
    // NodeCount runs on across requests, so the count is a difference: 5000 before and 5800 after
    // gives 800 positions.
    const std::int64_t nodes_before = context_.NodeCount;
    const int depth = request.limits.depth;
    context_.SearchDepth = depth;
    if (request.progress) {
        // Both callbacks capture by reference and must not outlive this call; Uninstall clears
        // them even when the search throws.
        context_.hook = [&](int percent, std::int64_t node_count) {
            return request.progress({percent, node_count - nodes_before});
        };
    }
    if (request.stop || request.limits.deadline || request.interrupted) {
        // The flag and the deadline are tested first; the caller's interrupted runs only if
        // neither has ended the search.
        context_.should_stop = [&] {
            return (request.stop && request.stop->load(std::memory_order_relaxed)) ||
                   (request.limits.deadline && Clock::now() >= *request.limits.deadline) ||
                   (request.interrupted && request.interrupted());
        };
    }
    // Whatever way the search ends, nothing of this request stays behind in the context.
    struct Uninstall {
        SearchContext& context;
        ~Uninstall() {
            context.hook = nullptr;
            context.should_stop = nullptr;
        }
    } uninstall{context_};
    const TSearchResult found = search_(context_, request.side, depth);

    result.positions = context_.NodeCount - nodes_before;
    result.depth = depth;
    result.time = Clock::now() - start;
    switch (found.end) {
        case SearchEnd::kPoint:
            result.reason = Reason::kMove;
            // Grid coordinates begin at kFirstPoint, those of the result at 0.
            result.x = found.X - kFirstPoint;
            result.y = found.Y - kFirstPoint;
            result.score = found.Score;
            break;
        case SearchEnd::kNoPoint:
            result.reason = Reason::kNoPoint;
            break;
        case SearchEnd::kStopped:
            result.reason = Reason::kStopped;
            break;
    }
    return result;
}

}  // namespace menrak::player
