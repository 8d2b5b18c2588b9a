/*
 * Answers a move request with the strong search. Play turns away unsupported boards and finished
 * games, wraps the request's limits and hooks into the search's own, runs one of two Think
 * overloads and maps what it found to a Result. The hooks share the local flag stopped, which
 * afterwards tells a search that was stopped from one that ended by itself. The search object
 * lives on between requests.
 */
#include "player/strong_player.h"

#include <algorithm>
#include <vector>

#include "board/five.h"
#include "strong/search_budget.h"

namespace menrak::player {

namespace {

strong::GameSetup SetupOf(const Position& position) {
    return {position.width(), position.height(),
            static_cast<menrak::Rule>(static_cast<int>(position.rule()))};
}

}  // namespace

bool StrongPlayer::Plays(const Position& position) const {
    return strong::IsSupported(SetupOf(position));
}

Result StrongPlayer::Play(const Request& request) {
    const Clock::time_point start = Clock::now();
    Result result;
    if (!Plays(request.position)) {
        result.reason = Reason::kUnsupported;
        return result;
    }
    const Position& position = request.position;
    const bool standard = position.IsStandardBoard();
    const BoardGrid board = position.ToGrid();
    // Only the standard path uses the grid, here and in Think; other sizes and rules are judged by
    // Position::Winner from the position itself.
    const bool over =
        standard ? HasFive(board, BLACK) || HasFive(board, WHITE) : position.Winner() != EMPTY;
    if (over) {
        result.reason = Reason::kGameOver;
        return result;
    }
    strong::StrongLimits limits;
    if (request.limits.positions > 0) limits.nodes = request.limits.positions;
    limits.deadline = request.limits.deadline;
    // The search asks every kCheckInterval positions, so this count gives the positions so far.
    std::int64_t checks = 0;
    bool stopped = false;
    // Captures locals by reference, so it must not be called after Play returns. Once stopped is
    // set it stays set, and interrupted and progress are not asked again.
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
                // Without a deadline the share is taken of the position limit: 50000 of 200000
                // gives 25. It is capped at 99 because the search is still running.
                progress.percent = static_cast<int>(std::min<std::int64_t>(
                    99, progress.positions * 100 / request.limits.positions));
            }
            if (!request.progress(progress)) stopped = true;
        }
        return stopped;
    };
    if (request.depth_done) {
        limits.on_depth = [&request](const strong::DepthReport& report) {
            DepthLine line{report.depth, report.score, report.nodes, {}};
            for (const strong::Stone& stone : report.pv)
                line.line.push_back({stone.x, stone.y});
            request.depth_done(line);
        };
    }
    // Told once at the start, so that a search too short to check its clock is shown too.
    if (request.progress && !request.progress({})) stopped = true;
    strong::StrongResult found;
    if (stopped) {
        // asked to stop before it began: nothing is searched
    } else if (standard) {
        found = search_.Think(board, request.side, limits);
        // The grid's coordinates, (0, 0) for none, made 0-based like the others'.
        found.x = found.x == 0 ? -1 : found.x - kFirstPoint;
        // -1 is what the found.x < 0 test below reads as no move.
        found.y = found.y == 0 ? -1 : found.y - kFirstPoint;
    } else {
        // Stones are listed column by column, each with its side, not in the order played, which a
        // Position does not hold.
        std::vector<strong::Stone> stones;
        for (int x = 0; x < position.width(); ++x) {
            for (int y = 0; y < position.height(); ++y) {
                if (position.At(x, y) != EMPTY) stones.push_back({x, y, position.At(x, y)});
            }
        }
        found = search_.Think(SetupOf(position), stones, request.side, limits);
    }

    result.positions = found.nodes;
    result.depth = found.depth;
    result.time = Clock::now() - start;
    result.score = found.score;
    result.how = found.reason;
    // Running out of time or positions does not set stopped, so the best move so far still goes
    // out as kMove; a stop drops the move but keeps the counts above.
    if (stopped) {
        result.reason = Reason::kStopped;
    } else if (found.x < 0) {
        result.reason = Reason::kNoPoint;
    } else {
        result.reason = Reason::kMove;
        result.x = found.x;
        result.y = found.y;
    }
    return result;
}

}  // namespace menrak::player
