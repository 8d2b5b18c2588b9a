#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "player/exact_player.h"
#include "player/player.h"
#include "player/strong_player.h"

namespace menrak {

// The engine's side of the line protocol that Gomoku tournament managers speak to their engines
// ("brains"): it takes one command line at a time and gives the lines to answer with, so the
// whole conversation can be tested without a process. The program around it only moves lines
// between the pipes and this object.
//
// The position is kept as the manager sees it, own stones and the opponent's, and turned into
// colours for each search: the side with more stones moved first and is black.
class BrainProtocol {
  public:
    // depth: the search depth of every move (2, 3 or 4 for the levels 1, 2 and 3).
    BrainProtocol(int depth, std::uint32_t seed);

    // The answer lines to one command line, each without its line end; often just one, none
    // for INFO, END and the lines inside a BOARD block. Bad input gives an "ERROR ..." line
    // and leaves the position as it was: so does a command of a game before any START was
    // accepted, and a position in which a side already has five (the game is over). Nothing is
    // answered once END has come.
    std::vector<std::string> Handle(std::string_view line);

    // The answer to a line that was too long to read, dropped as a whole, of which start is the
    // beginning: one ERROR, or inside a block a fault of that block, told at its DONE. An INFO
    // line is dropped without an answer, as INFO never has one.
    std::vector<std::string> HandleOverlongLine(std::string_view start);

    // Plays Level 4, the strong search, instead of the depth given: under the same clock, and in
    // tests within node_limit nodes a move when that is not 0.
    void UseStrongSearch(std::int64_t node_limit = 0);
    // The size of Level 4's table in bytes, 0 at the other levels.
    std::size_t strong_table_bytes() const { return strong_ ? strong_->search().table_bytes() : 0; }

    // END was received: the program should exit now.
    bool finished() const { return finished_; }

    // Whether a block of lines (BOARD, or an extension's) is open, its lines being read up to
    // DONE: the block then has its answer still to come, at DONE or when a command cuts it short.
    bool in_block() const { return in_board_block_ || !extension_block_.empty(); }

    // Asked now and then while the engine thinks (about once a millisecond). When it returns
    // true the move is abandoned and gets no answer: the program uses it to leave a search at
    // once when END is waiting.
    void set_interrupt(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

    enum class Stone : std::uint8_t { kNone, kOwn, kOpponent };
    using Position = std::array<std::array<Stone, kPointsPerSide>, kPointsPerSide>;  // [x][y]

    const Position& position() const { return position_; }

    // The point of the first move on an empty board, the same opening stone as the demo's.
    static constexpr int kOpeningX = 10;
    static constexpr int kOpeningY = 10;

  private:
    using Clock = std::chrono::steady_clock;

    std::vector<std::string> HandleCommand(std::string_view command, std::string_view arguments);
    std::vector<std::string> HandleBoardLine(std::string_view line);
    std::vector<std::string> Start(std::string_view arguments, bool rectangular);
    // The fault of a command of a game sent before any START was accepted.
    static std::string NoGame(std::string_view command);
    std::vector<std::string> Begin();
    std::vector<std::string> Turn(std::string_view arguments);
    std::vector<std::string> TakeBack(std::string_view arguments);
    std::vector<std::string> Info(std::string_view arguments);
    // The engine's move on the current position: placed, and answered as "x,y".
    std::vector<std::string> Move();
    // The search, within the time the manager allows when it has said so; none when it was
    // interrupted.
    std::optional<player::Result> Search(int side);
    // One search of request at depth with the clock and the interrupt asked all through it, the
    // clock only when deadline is set. Sets interrupted and late to whether it was stopped for
    // that reason.
    player::Result SearchWithin(player::Request& request, int depth,
                                std::optional<Clock::time_point> deadline, bool& interrupted,
                                bool& late);
    // The interrupt of a search, asked at most once every kInputCheckInterval; sets
    // interrupted to what it last said.
    std::function<bool()> Interrupt(bool& interrupted) const;
    // The time for this move in milliseconds, from the last INFO timeout_turn and time_left;
    // none when the manager has set no limit.
    std::optional<long long> BudgetMs() const;
    // Level 4's move on request, with the same reserve of the budget as the main search.
    std::optional<player::Result> StrongMove(player::Request request);

    int depth_;
    player::ExactPlayer exact_;
    Position position_{};
    // A START has been accepted: there is a game, and its position is position_. Until then the
    // commands of a game (BEGIN, TURN, BOARD, TAKEBACK, RESTART) are refused.
    bool started_ = false;
    bool finished_ = false;
    std::function<bool()> interrupted_;
    Clock::time_point received_at_;

    // Between a command of a protocol extension that sends a block of lines (SWAP2BOARD,
    // YXBOARD...) and its DONE: the command, answered UNKNOWN once for the whole block.
    std::string extension_block_;

    // Between BOARD and DONE: the position being sent, and the first fault in it.
    bool in_board_block_ = false;
    Position sent_position_{};
    std::string board_error_;

    std::optional<long long> timeout_turn_ms_;
    std::optional<long long> time_left_ms_;
    bool told_rule_ = false;

    std::unique_ptr<player::StrongPlayer> strong_;
    std::int64_t strong_node_limit_ = 0;
};

}  // namespace menrak
