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
#include "engine/protocol_text.h"
#include "player/exact_player.h"
#include "player/levels.h"
#include "player/player.h"
#include "player/strong_player.h"

namespace menrak {

// The engine's side of the line protocol that Gomoku tournament managers speak to their engines
// ("brains"): it takes one command line at a time and gives the lines to answer with, so the
// whole conversation can be tested without a process. The program around it only moves lines
// between the pipes and this object.
//
// The position is kept as the manager sees it, own stones and the opponent's, and turned into
// colours for each search: the side with more stones moved first and is black. Level 4 plays any
// board from 5 x 5 to 22 x 22 (START n, RECTSTART w,h) by any of the rules free-style, standard
// and renju (INFO rule 0, 1, 4); Levels 1 to 3 play 19 x 19 free-style only.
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
    // tests within node_limit nodes a move when that is not 0 (no default time is then given).
    void UseStrongSearch(std::int64_t node_limit = 0);
    // Level 4's time a move when the manager has said nothing of time.
    static constexpr long long kDefaultTurnMs = 5000;
    // The size of Level 4's table in bytes, 0 at the other levels.
    std::size_t strong_table_bytes() const { return strong_ ? strong_->search().table_bytes() : 0; }

    // END was received: the program should exit now.
    bool finished() const { return finished_; }

    // Whether a block of lines (BOARD, or an extension's) is open, its lines being read up to
    // DONE: the block then has its answer still to come, at DONE or when a command cuts it short.
    bool in_block() const {
        return in_board_block_ || in_swap2_block_ || !extension_block_.empty();
    }

    // Asked now and then while the engine thinks (about once a millisecond). When it returns
    // true the move is abandoned and gets no answer: the program uses it to leave a search at
    // once when END is waiting or its input has ended.
    void set_interrupt(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

    // Where Level 4's analysis lines (a MESSAGE for every depth it finished) go as they come:
    // without a sink they are put before the move in the answer.
    void set_message_sink(std::function<void(const std::string&)> sink) {
        message_sink_ = std::move(sink);
    }

    enum class Stone : std::uint8_t { kNone, kOwn, kOpponent };
    // [x][y]; the board is the top left width() x height() of it.
    using Position = std::array<std::array<Stone, player::kLargestSide>, player::kLargestSide>;

    const Position& position() const { return position_; }
    int width() const { return width_; }
    int height() const { return height_; }
    player::Rule rule() const { return rule_; }

    // The point of the first move on an empty 19 x 19 board, the same opening stone as the
    // demo's; on other boards the centre.
    static constexpr int kOpeningX = 10;
    static constexpr int kOpeningY = 10;

  private:
    using Clock = std::chrono::steady_clock;

    std::vector<std::string> HandleCommand(std::string_view command, std::string_view arguments);
    std::vector<std::string> HandleBoardLine(std::string_view line);
    std::vector<std::string> Start(std::string_view arguments, bool rectangular);
    // Readies Level 4 for the board and rule of the game, outside the time of any move.
    void PrepareGame();
    // The fault of a command of a game sent before any START was accepted.
    static std::string NoGame(std::string_view command);
    std::vector<std::string> Begin();
    std::vector<std::string> Turn(std::string_view arguments);
    std::vector<std::string> TakeBack(std::string_view arguments);
    // SWAP2BOARD's answer at its DONE, for the stones sent in the order played.
    std::vector<std::string> Swap2(const std::vector<ProtocolPoint>& stones);
    // What is wrong with playing now: a rule this level cannot play; empty when nothing is.
    std::string CannotPlay() const;
    // The level's name in messages: "Level 4", or "Level 1" to "Level 3".
    std::string LevelName() const;
    bool OnBoard(ProtocolPoint point) const;
    std::string OffBoard(ProtocolPoint point) const;
    // A point x,y of command on this board, or a message saying what is wrong with it.
    std::optional<ProtocolPoint> ReadPoint(std::string_view command, std::string_view text,
                                           std::string& error) const;
    // The colour of the engine's stones in position with the engine to move.
    static int OwnColour(const Position& position);
    // position in colours, own stones in own_colour, on this board by this rule.
    player::Position Coloured(const Position& position, int own_colour) const;
    // Which of the two has a winning row by the rule: "the opponent", "the engine", or none.
    const char* WhoHasWon(const Position& position, int own_colour) const;
    bool IsFull(const Position& position) const;
    std::vector<std::string> Info(std::string_view arguments);
    // The engine's move on the current position: placed, and answered as "x,y".
    std::vector<std::string> Move();
    // The search, within the time the manager allows when it has said so; none when it was
    // interrupted.
    std::optional<player::Result> Search(int side);
    // The same on a position of colours.
    std::optional<player::Result> Search(player::Request request);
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
    // The analysis line of one depth: "MESSAGE depth 6 ev 120 n 51234 tm 85 pv k10 l11 ...".
    std::string DepthMessage(const player::DepthLine& line) const;

    int depth_;
    player::ExactPlayer exact_;
    Position position_{};
    int width_ = kPointsPerSide;
    int height_ = kPointsPerSide;
    player::Rule rule_ = player::Rule::kFreeStyle;
    // Why the rule last asked for cannot be played; every move is then refused with it.
    std::string rule_error_;
    // A START has been accepted: there is a game, and its position is position_. Until then the
    // commands of a game (BEGIN, TURN, BOARD, TAKEBACK, RESTART) are refused.
    bool started_ = false;
    bool finished_ = false;
    std::function<bool()> interrupted_;
    Clock::time_point received_at_;

    // Between a command of a protocol extension that sends a block of lines (YXBOARD...) and its
    // DONE: the command, answered UNKNOWN once for the whole block.
    std::string extension_block_;

    // Between SWAP2BOARD and DONE: the stones sent, and the first fault in them.
    bool in_swap2_block_ = false;
    std::vector<ProtocolPoint> swap2_stones_;
    std::string swap2_error_;

    // Between BOARD and DONE: the position being sent, and the first fault in it.
    bool in_board_block_ = false;
    Position sent_position_{};
    std::string board_error_;

    std::optional<long long> timeout_turn_ms_;
    std::optional<long long> time_left_ms_;
    std::optional<long long> timeout_match_ms_;
    bool show_detail_ = true;
    std::function<void(const std::string&)> message_sink_;
    // Analysis lines of the move being searched, when there is no sink.
    std::vector<std::string> messages_;

    std::unique_ptr<player::StrongPlayer> strong_;
    std::int64_t strong_node_limit_ = 0;
};

}  // namespace menrak
