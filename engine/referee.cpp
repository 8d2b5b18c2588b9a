#include "engine/referee.h"

#include <array>
#include <chrono>

#include "board/board.h"
#include "board/five.h"
#include "engine/child_process.h"

namespace menrak {

const char* GameEndName(GameEnd end) {
    switch (end) {
        case GameEnd::kFive:
            return "five";
        case GameEnd::kDraw:
            return "draw";
        case GameEnd::kIllegalMove:
            return "illegal move";
        case GameEnd::kTimeout:
            return "timeout";
        case GameEnd::kCrash:
            return "crash";
    }
    return "?";
}

namespace {

constexpr int kEndGraceMs = 500;

const char* ColourName(int side) {
    return side == BLACK ? "black" : "white";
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

bool IsRemark(std::string_view line) {
    const std::string_view word = FirstWord(line);
    return EqualsIgnoringCase(word, "MESSAGE") || EqualsIgnoringCase(word, "DEBUG");
}

// Sends command and waits for the answer line, passing over the remarks (MESSAGE, DEBUG) that
// an engine may write at any time. An engine may also propose its move with "SUGGEST x,y": as a
// manager does, the referee then orders it with "PLAY x,y" and takes the answer to that. The time
// limit holds for all lines together.
Answer Ask(ChildProcess& engine, const std::string& who, const std::string& command,
           int timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    Answer answer;
    if (!engine.WriteLine(command)) {
        answer.detail = who + " stopped reading its input before '" + command + "' (" +
                        engine.Stop(kEndGraceMs) + ")";
        return answer;
    }
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const int left_ms = static_cast<int>(std::max<long long>(0, left.count()));
        LineReader::Result read = engine.ReadLine(left_ms);
        if (read.status == LineReader::Status::kTimeout) {
            answer.failure = GameEnd::kTimeout;
            answer.detail = who + " gave no answer to '" + command + "' within " +
                            std::to_string(timeout_ms) + " ms";
            return answer;
        }
        if (read.status == LineReader::Status::kEnd) {
            answer.detail = who + " closed its output after '" + command + "' (" +
                            engine.Stop(kEndGraceMs) + ")";
            return answer;
        }
        if (read.status == LineReader::Status::kTooLong) {
            answer.failure = GameEnd::kIllegalMove;
            answer.detail = who + " answered a line longer than " +
                            std::to_string(LineReader::kMaxLineLength) + " characters to '" +
                            command + "'";
            return answer;
        }
        const std::string_view line = Trim(read.line);
        if (line.empty() || IsRemark(line)) continue;
        if (EqualsIgnoringCase(FirstWord(line), "SUGGEST")) {
            const auto point = ParsePoint(line.substr(FirstWord(line).size()));
            if (point && engine.WriteLine("PLAY " + FormatPoint(*point))) continue;
        }
        answer.ok = true;
        answer.line = std::string(line);
        return answer;
    }
}

// One game from the referee's side: the two engine processes, the board and the record.
class RefereedGame {
  public:
    RefereedGame(const std::string& black_command, const std::string& white_command,
                 const RefereeSettings& settings)
        : commands_{black_command, white_command}, settings_(settings) {}

    GameRecord Play() {
        if (Open(BLACK) && Open(WHITE)) PlayMoves();
        // Both engines are told the game is over, then stopped whatever they do; one that has
        // already let its time run out gets no more.
        for (ChildProcess& engine : engines_) {
            if (engine.running()) engine.WriteLine("END");
        }
        for (int side : {BLACK, WHITE}) {
            const bool timed_out = record_.end == GameEnd::kTimeout && record_.winner != side;
            EngineOf(side).Stop(timed_out ? 0 : kEndGraceMs);
        }
        return record_;
    }

  private:
    ChildProcess& EngineOf(int side) { return engines_[side == BLACK ? 0 : 1]; }

    void Lose(int side, GameEnd end, std::string detail) {
        record_.winner = Opponent(side);
        record_.end = end;
        record_.detail = std::move(detail);
    }

    // Starts the engine of side and sets up its game; false when it lost on the way.
    bool Open(int side) {
        ChildProcess& engine = EngineOf(side);
        std::string error;
        if (!engine.Start(commands_[side == BLACK ? 0 : 1], error)) {
            Lose(side, GameEnd::kCrash, std::string(ColourName(side)) + ": " + error);
            return false;
        }
        const Answer answer = Ask(engine, ColourName(side), "START 19", settings_.timeout_start_ms);
        if (!answer.ok) {
            Lose(side, answer.failure, answer.detail);
            return false;
        }
        const std::string_view word =
            std::string_view(answer.line).substr(0, answer.line.find(' '));
        if (!EqualsIgnoringCase(word, "OK")) {
            Lose(side, GameEnd::kIllegalMove,
                 std::string(ColourName(side)) + " answered '" + Excerpt(answer.line) +
                     "' to 'START 19'");
            return false;
        }
        // INFO has no answer; an engine that died meanwhile is found out at its first move.
        engine.WriteLine("INFO timeout_turn " + std::to_string(settings_.timeout_turn_ms));
        engine.WriteLine("INFO rule 0");
        return true;
    }

    void PlayMoves() {
        BoardGrid board;
        int side = BLACK;
        std::string command = "BEGIN";
        for (;;) {
            const Answer answer =
                Ask(EngineOf(side), ColourName(side), command, settings_.timeout_turn_ms);
            if (!answer.ok) return Lose(side, answer.failure, answer.detail);
            const auto point = ParsePoint(answer.line);
            const std::string who = ColourName(side);
            if (!point) {
                return Lose(side, GameEnd::kIllegalMove,
                            who + " answered '" + Excerpt(answer.line) + "' to '" + command + "'");
            }
            if (!IsOnBoard(*point)) {
                return Lose(side, GameEnd::kIllegalMove,
                            who + " played " + FormatPoint(*point) + ", off the board");
            }
            const int x = point->x + kFirstPoint;
            const int y = point->y + kFirstPoint;
            if (board[x][y] != EMPTY) {
                return Lose(side, GameEnd::kIllegalMove,
                            who + " played " + FormatPoint(*point) + ", which is taken");
            }
            const bool five = MakesFive(board, x, y, side);
            board[x][y] = side;
            record_.moves.push_back(*point);
            if (five) {
                record_.winner = side;
                record_.end = GameEnd::kFive;
                return;
            }
            if (record_.moves.size() == static_cast<std::size_t>(kPointCount)) {
                record_.winner = 0;
                record_.end = GameEnd::kDraw;
                return;
            }
            side = Opponent(side);
            command = "TURN " + FormatPoint(*point);
        }
    }

    std::array<std::string, 2> commands_;
    RefereeSettings settings_;
    std::array<ChildProcess, 2> engines_;
    GameRecord record_;
};

}  // namespace

GameRecord PlayGame(const std::string& black_command, const std::string& white_command,
                    const RefereeSettings& settings) {
    return RefereedGame(black_command, white_command, settings).Play();
}

}  // namespace menrak
