#include "player/strong_player.h"

#include <algorithm>

#include "board/five.h"
#include "strong/search_budget.h"

namespace menrak::player {

Result StrongPlayer::Play(const Request& request) {
    const Clock::time_point start = Clock::now();
    Result result;
    if (!Plays(request.position)) {
        result.reason = Reason::kUnsupported;
        return result;
    }
    const BoardGrid board = request.position.ToGrid();
    if (HasFive(board, BLACK) || HasFive(board, WHITE)) {
        result.reason = Reason::kGameOver;
        return result;
    }
    strong::StrongLimits limits;
    if (request.limits.positions > 0) limits.nodes = request.limits.positions;
    limits.deadline = request.limits.deadline;
    // The search asks every kCheckInterval positions, so this count gives the positions so far.
    std::int64_t checks = 0;
    bool stopped = false;
    limits.should_stop = [&] {
        ++checks;
        if (request.stop && request.stop->load(std::memory_order_relaxed)) stopped = true;
        if (!stopped && request.interrupted && request.interrupted()) stopped = true;
        if (!stopped && request.progress) {
            Progress progress;
            progress.positions = checks * strong::SearchBudget::kCheckInterval;
            if (limits.deadline) {
                const double share = std::chrono::duration<double>(Clock::now() - start) /
                                     (*limits.deadline - start);
                progress.percent = std::clamp(static_cast<int>(share * 100), 0, 99);
            } else if (request.limits.positions > 0) {
                progress.percent = static_cast<int>(std::min<std::int64_t>(
                    99, progress.positions * 100 / request.limits.positions));
            }
            if (!request.progress(progress)) stopped = true;
        }
        return stopped;
    };
    // Told once at the start, so that a search too short to check its clock is shown too.
    if (request.progress && !request.progress({})) stopped = true;
    const strong::StrongResult found =
        stopped ? strong::StrongResult{} : search_.Think(board, request.side, limits);

    result.positions = found.nodes;
    result.depth = found.depth;
    result.time = Clock::now() - start;
    result.score = found.score;
    result.how = found.reason;
    if (stopped) {
        result.reason = Reason::kStopped;
    } else if (found.x == 0) {
        result.reason = Reason::kNoPoint;
    } else {
        result.reason = Reason::kMove;
        result.x = found.x - kFirstPoint;
        result.y = found.y - kFirstPoint;
    }
    return result;
}

}  // namespace menrak::player
