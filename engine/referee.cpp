#include "engine/referee.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "board/board.h"
#include "board/rule.h"
#include "engine/child_process.h"

namespace menrak {

const char* GameEndName(GameEnd end) {
    switch (end) {
        case GameEnd::kFive:
            return "five";
        case GameEnd::kDraw:
            return "draw";
        case GameEnd::kForbidden:
            return "forbidden move";
        case GameEnd::kIllegalMove:
            return "illegal move";
        case GameEnd::kTimeout:
            return "timeout";
        case GameEnd::kCrash:
            return "crash";
        case GameEnd::kNoStart:
            return "no start";
    }
    return "?";
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEndGraceMs = 500;

// While an answer is awaited, the engine is looked at this often: one that has ended loses at
// once, though what it started may keep its output open.
constexpr int kExitCheckMs = 20;

// The most remarks (MESSAGE, DEBUG, and ERROR while it moves) an engine may write while one
// answer is awaited: a talkative engine writes a few dozen; beyond this it floods, and loses.
constexpr int kMostRemarks = 1000;

const char* ColourName(int side) {
    return side == BLACK ? "black" : "white";
}

int IndexOf(int side) {
    return side == BLACK ? 0 : 1;
}

// An engine's answer to one command, or why there is none.
struct Answer {
    bool ok = false;
    std::string line;  // the answer when ok
    GameEnd failure = GameEnd::kCrash;
    std::string detail;
};

std::string_view FirstWord(std::string_view line) {
    return line.substr(0, line.find(' '));
}

// A command as messages name it: its first line, for a block such as BOARD.
std::string_view FirstLine(std::string_view command) {
    return command.substr(0, command.find('\n'));
}

// A line that is no answer. ERROR is the refusal of START, but while the engine moves it is a
// message, as managers take it.
bool IsRemark(std::string_view line, bool moving) {
    const std::string_view word = FirstWord(line);
    return line.empty() || EqualsIgnoringCase(word, "MESSAGE") ||
           EqualsIgnoringCase(word, "DEBUG") || (moving && EqualsIgnoringCase(word, "ERROR"));
}

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Sends command (one line, or a block of lines) and waits for the answer line, passing over the
// remarks that an engine may write at any time. While it moves, an engine may also propose its move
// with "SUGGEST x,y": as a manager does, the referee then orders it with "PLAY x,y" and takes the
// answer to that; a second proposal is a fault. The time limit holds for everything together: the
// writes, which wait for room in the engine's input no longer than that, and every line read,
// however fast they come.
Answer Ask(ChildProcess& engine, const std::string& who, const std::string& command, int timeout_ms,
           bool moving) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    Answer answer;
    const std::string named(FirstLine(command));
    const auto fail = [&](GameEnd end, const std::string& what) {
        answer.failure = end;
        answer.detail = who + " " + what;
        return answer;
    };
    const auto send = [&](const std::string& line) -> std::optional<Answer> {
        switch (engine.Send(line, MillisecondsLeft(deadline))) {
            case ChildProcess::Sent::kWritten:
                return std::nullopt;
            case ChildProcess::Sent::kTimeout:
                return fail(GameEnd::kTimeout, "did not read '" + std::string(FirstLine(line)) +
                                                   "' within " + std::to_string(timeout_ms) +
                                                   " ms");
            case ChildProcess::Sent::kClosed:
                break;
        }
        return fail(GameEnd::kCrash, "stopped reading its input before '" +
                                         std::string(FirstLine(line)) + "' (" +
                                         engine.Stop(kEndGraceMs) + ")");
    };
    if (auto failed = send(command)) return *failed;
    int remarks = 0;
    bool played = false;
    for (;;) {
        LineReader::Result read =
            engine.ReadLine(std::min(MillisecondsLeft(deadline), kExitCheckMs));
        if (read.status == LineReader::Status::kTimeout && engine.exited()) {
            // What it wrote before it ended is read first.
            read = engine.ReadLine(0);
            if (read.status == LineReader::Status::kTimeout) {
                return fail(GameEnd::kCrash,
                            "ended without answering '" + named + "' (" + engine.Stop(0) + ")");
            }
        }
        if (read.status == LineReader::Status::kTimeout) {
            if (MillisecondsLeft(deadline) > 0) continue;
            return fail(GameEnd::kTimeout, "gave no answer to '" + named + "' within " +
                                               std::to_string(timeout_ms) + " ms");
        }
        if (read.status == LineReader::Status::kEnd) {
            return fail(GameEnd::kCrash, "closed its output after '" + named + "' (" +
                                             engine.Stop(kEndGraceMs) + ")");
        }
        if (read.status == LineReader::Status::kTooLong) {
            return fail(GameEnd::kIllegalMove, "answered a line longer than " +
                                                   std::to_string(LineReader::kMaxLineLength) +
                                                   " characters to '" + named + "'");
        }
        const std::string_view line = Trim(read.line);
        const bool remark = IsRemark(line, moving);
        const bool suggestion = moving && EqualsIgnoringCase(FirstWord(line), "SUGGEST");
        const auto point =
            suggestion ? ParsePoint(line.substr(FirstWord(line).size())) : std::nullopt;
        if (!remark && !point) {
            answer.ok = true;
            answer.line = std::string(line);
            return answer;
        }
        // Lines that are no answer cannot hold the game up: the limit is looked at after each.
        if (Clock::now() >= deadline) {
            return fail(GameEnd::kTimeout, "gave no answer to '" + named + "' within " +
                                               std::to_string(timeout_ms) + " ms");
        }
        if (remark) {
            if (++remarks > kMostRemarks) {
                return fail(GameEnd::kIllegalMove,
                            "wrote more than " + std::to_string(kMostRemarks) +
                                " remarks without answering '" + named + "'");
            }
            continue;
        }
        if (played) {
            return fail(GameEnd::kIllegalMove,
                        "proposed '" + Excerpt(line) + "' after PLAY, answering '" + named + "'");
        }
        played = true;
        if (auto failed = send("PLAY " + FormatPoint(*point))) return *failed;
    }
}

// One game from the referee's side: the two engine processes, the board and the record.
class RefereedGame {
  public:
    RefereedGame(const std::string& black_command, const std::string& white_command,
                 const RefereeSettings& settings)
        : commands_{black_command, white_command}, settings_(settings) {}

    GameRecord Play() {
        // Both are started, so that a game in which neither could start is told from one that
        // one of them lost.
        std::array<Answer, 2> starts;
        for (int side : {BLACK, WHITE}) {
            starts[IndexOf(side)] = Open(side);
            record_.started[IndexOf(side)] = starts[IndexOf(side)].ok;
        }
        const Answer& black = starts[0];
        const Answer& white = starts[1];
        if (black.ok && white.ok) {
            PlayMoves();
        } else if (!black.ok && !white.ok) {
            record_.winner = 0;
            record_.end = GameEnd::kNoStart;
            record_.detail = black.detail + "; " + white.detail;
        } else if (!black.ok) {
            Lose(BLACK, black.failure, black.detail);
        } else {
            Lose(WHITE, white.failure, white.detail);
        }
        // Both engines are told the game is over, if they take it at once, then stopped whatever
        // they do; one that has already let its time run out gets no more.
        for (ChildProcess& engine : engines_) {
            if (engine.running()) engine.Send("END", 0);
        }
        for (int side : {BLACK, WHITE}) {
            const bool out_of_time = out_of_time_[IndexOf(side)];
            EngineOf(side).Stop(out_of_time ? 0 : kEndGraceMs);
        }
        return record_;
    }

  private:
    ChildProcess& EngineOf(int side) { return engines_[IndexOf(side)]; }

    void Lose(int side, GameEnd end, std::string detail) {
        record_.winner = Opponent(side);
        record_.end = end;
        record_.detail = std::move(detail);
    }

    Answer AskEngine(int side, const std::string& command, int timeout_ms, bool moving) {
        Answer answer = Ask(EngineOf(side), ColourName(side), command, timeout_ms, moving);
        if (!answer.ok && answer.failure == GameEnd::kTimeout) out_of_time_[IndexOf(side)] = true;
        return answer;
    }

    // Starts the engine of side and sets up its game: ok, or why it did not start.
    Answer Open(int side) {
        ChildProcess& engine = EngineOf(side);
        const std::string who = ColourName(side);
        std::string error;
        if (!engine.Start(commands_[IndexOf(side)], error)) {
            Answer failed;
            failed.detail = who + ": " + error;
            return failed;
        }
        const std::string start = "START " + std::to_string(settings_.board_size);
        Answer answer = AskEngine(side, start, settings_.timeout_start_ms, false);
        if (!answer.ok) return answer;
        if (!EqualsIgnoringCase(FirstWord(answer.line), "OK")) {
            answer.ok = false;
            answer.failure = GameEnd::kIllegalMove;
            answer.detail = who + " answered '" + Excerpt(answer.line) + "' to '" + start + "'";
            return answer;
        }
        // INFO has no answer and is not waited for: an engine that died or stopped reading
        // meanwhile is found out at its first move.
        engine.Send("INFO timeout_turn " + std::to_string(settings_.timeout_turn_ms), 0);
        engine.Send("INFO rule " + std::to_string(static_cast<int>(settings_.rule)), 0);
        return answer;
    }

    // What side is asked for its move: BEGIN on an empty board, a BOARD of every stone at its
    // first turn after an opening, else TURN with the opponent's last move.
    std::string Command(int side, bool first_turn) const {
        const std::vector<ProtocolPoint>& moves = record_.moves;
        if (moves.empty()) return "BEGIN";
        if (!first_turn || record_.opening_moves == 0) return "TURN " + FormatPoint(moves.back());
        std::string board = "BOARD";
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const int stone = i % 2 == 0 ? BLACK : WHITE;
            board += '\n';
            board += FormatPoint(moves[i]);
            board += stone == side ? ",1" : ",2";
        }
        return board + "\nDONE";
    }

    void PlayMoves() {
        const int size = settings_.board_size;
        PlainBoard board(size, size);
        int side = BLACK;
        for (const ProtocolPoint& stone : settings_.opening) {
            board.set(stone.x, stone.y, side);
            record_.moves.push_back(stone);
            side = Opponent(side);
        }
        record_.opening_moves = static_cast<int>(settings_.opening.size());
        std::array<bool, 2> had_turn{};
        for (;;) {
            const std::string command = Command(side, !had_turn[IndexOf(side)]);
            had_turn[IndexOf(side)] = true;
            const Answer answer = AskEngine(side, command, settings_.timeout_turn_ms, true);
            if (!answer.ok) return Lose(side, answer.failure, answer.detail);
            const auto point = ParsePoint(answer.line);
            const std::string who = ColourName(side);
            if (!point) {
                return Lose(side, GameEnd::kIllegalMove,
                            who + " answered '" + Excerpt(answer.line) + "' to '" +
                                std::string(FirstLine(command)) + "'");
            }
            if (!board.Inside(point->x, point->y)) {
                return Lose(side, GameEnd::kIllegalMove,
                            who + " played " + FormatPoint(*point) + ", off the board");
            }
            if (board.at(point->x, point->y) != EMPTY) {
                return Lose(side, GameEnd::kIllegalMove,
                            who + " played " + FormatPoint(*point) + ", which is taken");
            }
            const MoveVerdict verdict = JudgeMove(board, settings_.rule, point->x, point->y, side);
            board.set(point->x, point->y, side);
            record_.moves.push_back(*point);
            if (verdict == MoveVerdict::kWins) {
                record_.winner = side;
                record_.end = GameEnd::kFive;
                return;
            }
            if (verdict == MoveVerdict::kForbidden) {
                return Lose(side, GameEnd::kForbidden,
                            who + " played " + FormatPoint(*point) +
                                ", forbidden (an overline, a double four or a double three)");
            }
            if (record_.moves.size() == static_cast<std::size_t>(size * size)) {
                record_.winner = 0;
                record_.end = GameEnd::kDraw;
                return;
            }
            side = Opponent(side);
        }
    }

    std::array<std::string, 2> commands_;
    RefereeSettings settings_;
    std::array<ChildProcess, 2> engines_;
    std::array<bool, 2> out_of_time_{};
    GameRecord record_;
};

}  // namespace

GameRecord PlayGame(const std::string& black_command, const std::string& white_command,
                    const RefereeSettings& settings) {
    return RefereedGame(black_command, white_command, settings).Play();
}

}  // namespace menrak
