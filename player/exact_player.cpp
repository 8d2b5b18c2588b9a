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
    const std::int64_t nodes_before = context_.NodeCount;
    const int depth = request.limits.depth;
    context_.SearchDepth = depth;
    if (request.progress) {
        context_.hook = [&](int percent, std::int64_t node_count) {
            return request.progress({percent, node_count - nodes_before});
        };
    }
    if (request.stop || request.limits.deadline || request.interrupted) {
        context_.should_stop = [&] {
            return (request.stop && request.stop->load(std::memory_order_relaxed)) ||
                   (request.limits.deadline && Clock::now() >= *request.limits.deadline) ||
                   (request.interrupted && request.interrupted());
        };
    }
    const TSearchResult found = search_(context_, request.side, depth);
    context_.hook = nullptr;
    context_.should_stop = nullptr;

    result.positions = context_.NodeCount - nodes_before;
    result.depth = depth;
    result.time = Clock::now() - start;
    switch (found.end) {
        case SearchEnd::kPoint:
            result.reason = Reason::kMove;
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
