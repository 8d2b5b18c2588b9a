#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/rule.h"
#include "engine/protocol_text.h"

namespace menrak {

// How one game between two protocol engines ended. kNoStart: neither engine could be started
// (neither answered START with OK), so the game has no winner.
// kForbidden: in renju, black played a forbidden point and lost.
enum class GameEnd { kFive, kDraw, kForbidden, kIllegalMove, kTimeout, kCrash, kNoStart };

// "five", "draw", "forbidden move", "illegal move", "timeout", "crash", "no start".
const char* GameEndName(GameEnd end);

// One game as the referee saw it.
struct GameRecord {
    std::vector<ProtocolPoint> moves;  // in the order played, black's first, the opening's first
    int opening_moves = 0;             // how many of them the opening placed
    int winner = 0;                    // BLACK, WHITE, or 0 for a draw or no start
    GameEnd end = GameEnd::kDraw;
    std::string detail;  // what the losing engine did, when it misbehaved
    // Whether black's and white's engine started: answered START with OK.
    std::array<bool, 2> started{};

    // A forbidden move is lost by the rules, not by misbehaving.
    bool misbehaved() const {
        return end != GameEnd::kFive && end != GameEnd::kDraw && end != GameEnd::kForbidden;
    }
};

struct RefereeSettings {
    int timeout_turn_ms = 30000;   // for each move; also told to the engines
    int timeout_start_ms = 30000;  // for the answer to START, which may load a program
    int board_size = 19;           // 5..22
    Rule rule = Rule::kFreestyle;
    // Stones on the board before the first move, black's first, then alternately: legal, and
    // none of them makes a five or is forbidden.
    std::vector<ProtocolPoint> opening;
};

// Plays one game on a square board under the rule of settings (JudgeMove decides what a move
// does); a full board is a draw. Each engine is a shell command, started for this game and
// stopped at its end; both are started and asked START before the first move. Without an
// opening black is asked BEGIN; with one, each engine's first turn is a BOARD of every stone so
// far. An engine that answers what is no legal move, answers late or not at all, does not read
// what it is sent in time, floods remarks, proposes again after PLAY, ends, or closes its
// output, loses the game; black loses by a forbidden move; when neither starts, nobody wins. No
// wait is longer than the time limit of the answer waited for. The program must ignore SIGPIPE,
// so that an engine that dies while it is written to costs that engine the game rather than
// ending the referee.
GameRecord PlayGame(const std::string& black_command, const std::string& white_command,
                    const RefereeSettings& settings);

}  // namespace menrak
