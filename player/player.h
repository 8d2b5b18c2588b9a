#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "player/position.h"

// How every part of the program asks for a move: a request (the position, the side to move, the
// limits, a stop) given to a player, answered by one result.

namespace menrak::player {

using Clock = std::chrono::steady_clock;

struct Limits {
    // The exact search's depth (Levels 1 to 3: 2, 3 and 4); the strong search ignores it.
    int depth = 2;
    // The positions the strong search may look at; 0 for no limit. The same limit on the same
    // position gives the same move.
    std::int64_t positions = 0;
    // When to answer at the latest; none for no clock. A search that runs out of time answers
    // with what it has: the strong search with its best move so far, the exact search with
    // none (kStopped).
    std::optional<Clock::time_point> deadline;
};

// Told now and then while a player thinks: how far it is in per cent (the exact search's scan,
// the strong search's share of its time or positions) and the positions looked at so far.
struct Progress {
    int percent = 0;
    std::int64_t positions = 0;
};

// Told by the strong search after each depth it finished: the depth, the value of its best move
// for the side to move, the positions looked at so far, and the line of best play it expects
// (the move first, then the answers), as 0-based points.
struct DepthLine {
    struct Point {
        int x = 0;
        int y = 0;
    };
    int depth = 0;
    int score = 0;
    std::int64_t positions = 0;
    std::vector<Point> line;
};

struct Request {
    Position position;
    int side = WHITE;  // the side to move: BLACK or WHITE
    Limits limits;
    // Set from any thread to stop the search; it then ends within a millisecond or so.
    const std::atomic<bool>* stop = nullptr;
    // Asked often on the searching thread (the engine watches its input here); true stops.
    std::function<bool()> interrupted;
    // Told on the searching thread; returning false stops. The exact search tells it at each
    // point of its top-level scan, the strong search at every check of its clock.
    std::function<bool(const Progress&)> progress;
    // Told on the searching thread after each depth the strong search finished; may be empty.
    std::function<void(const DepthLine&)> depth_done;
};

enum class Reason : std::uint8_t {
    kMove,         // a move
    kNoPoint,      // no move: no point left to play (or no depth to search)
    kStopped,      // no move: stopped, by the stop, interrupted, progress or the deadline
    kGameOver,     // no move: a side already has five
    kUnsupported,  // no move: this player does not play this board size or rule
};

struct Result {
    Reason reason = Reason::kNoPoint;
    int x = -1;  // the move's 0-based column and row when reason is kMove
    int y = -1;
    int score = 0;               // the search's value of the move for the side to move
    std::int64_t positions = 0;  // looked at for this request
    int depth = 0;               // the exact search's depth, the strong search's deepest
    Clock::duration time{};      // spent on this request
    const char* how = "search";  // the strong search's way to the move: five, block, vcf, ...

    bool has_move() const { return reason == Reason::kMove; }
};

class Player {
  public:
    virtual ~Player() = default;
    // Whether this player plays on the position's size and by its rule.
    virtual bool Plays(const Position& position) const = 0;
    // Chooses the move; one request at a time.
    virtual Result Play(const Request& request) = 0;
};

}  // namespace menrak::player
