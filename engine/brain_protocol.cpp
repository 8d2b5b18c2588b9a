#include "engine/brain_protocol.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "board/five.h"
#include "engine/line_reader.h"
#include "engine/protocol_text.h"
#include "engine/whole_number.h"

#ifndef MENRAK_VERSION
#define MENRAK_VERSION "0"
#endif

namespace menrak {

namespace {

constexpr const char* kAbout = "name=\"Menrak\", version=\"" MENRAK_VERSION
                               "\", author=\"The Menrak developers\", "
                               "country=\"international\"";

// The rule bits of INFO rule that ask for something other than one game in which five or more
// in a row wins: exactly five, a continuous game, renju, and a five blocked at both ends not
// counting.
constexpr long long kOtherRules = 1 | 2 | 4 | 8;

// Time limits longer than a day are no limit in practice; capping them keeps every sum of times
// far from overflow.
constexpr long long kLongestLimitMs = 24LL * 60 * 60 * 1000;

// How often a search asks whether END is waiting: END then ends the program well within 50 ms.
constexpr auto kInputCheckInterval = std::chrono::milliseconds(1);

// What is kept back of the time for a move: the main search stops when a quarter of it is left
// (at least 20 ms, but no more than half), the shallow search that follows an abandoned one when
// a tenth is left (at least 10 ms, but no more than a quarter). The rest covers the last quick
// search, the pipes, and a busy machine's delays.
struct Reserve {
    long long share;       // the reserve is budget / share
    long long least_ms;    // or this much
    long long most_share;  // but no more than budget / most_share
};
constexpr Reserve kSearchReserve{4, 20, 2};
constexpr Reserve kShallowReserve{10, 10, 4};

std::vector<std::string> Error(const std::string& message) {
    return {"ERROR " + message};
}

bool IsFull(const BrainProtocol::Position& position) {
    for (const auto& column : position) {
        for (const auto stone : column) {
            if (stone == BrainProtocol::Stone::kNone) return false;
        }
    }
    return true;
}

// Which of the two has five or more in a row on position: "the opponent", "the engine" (its own
// stones), or none when the game is still open.
const char* WhoHasFive(const BrainProtocol::Position& position) {
    BoardGrid board;
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y) {
            const BrainProtocol::Stone stone = position[x][y];
            if (stone != BrainProtocol::Stone::kNone) {
                board[x + kFirstPoint][y + kFirstPoint] =
                    stone == BrainProtocol::Stone::kOwn ? BLACK : WHITE;
            }
        }
    }
    if (HasFive(board, WHITE)) return "the opponent";
    if (HasFive(board, BLACK)) return "the engine";
    return nullptr;
}

std::string GameOver(const char* who) {
    return std::string("the game is over: ") + who + " has five in a row";
}

int Count(const BrainProtocol::Position& position, BrainProtocol::Stone which) {
    int count = 0;
    for (const auto& column : position)
        count += static_cast<int>(std::count(column.begin(), column.end(), which));
    return count;
}

// "x,y" from the arguments of a command, or a message saying what is wrong with them.
std::optional<ProtocolPoint> ReadPoint(std::string_view command, std::string_view text,
                                       std::string& error) {
    const auto point = ParsePoint(text);
    if (!point) {
        error =
            std::string(command) + " needs a point x,y of two numbers, not '" + Excerpt(text) + "'";
        return std::nullopt;
    }
    if (!IsOnBoard(*point)) {
        error = "point " + FormatPoint(*point) + " is off the board (0..18 on both axes)";
        return std::nullopt;
    }
    return point;
}

// A time in milliseconds, which may be negative; beyond a day either way it counts as a day.
std::optional<long long> ParseMilliseconds(std::string_view text) {
    const std::optional<long long> value = ParseWholeNumber(text);
    if (!value) return std::nullopt;
    return std::clamp(*value, -kLongestLimitMs, kLongestLimitMs);
}

// Commands of protocol extensions that send a block of lines up to DONE, like BOARD does:
// SWAP2BOARD, YXBOARD and their kind.
bool OpensBlock(std::string_view command) {
    constexpr std::string_view kBoard = "BOARD";
    return command.size() > kBoard.size() &&
           EqualsIgnoringCase(command.substr(command.size() - kBoard.size()), kBoard);
}

std::vector<std::string> Unknown(std::string_view command) {
    return {"UNKNOWN '" + Excerpt(command) + "' is not a command of this engine"};
}

// A line of a BOARD block, "x,y,f" with three numbers.
bool ParseBoardLine(std::string_view line, ProtocolPoint& point, int& field) {
    const std::vector<std::string_view> pieces = Split(line, ',');
    if (pieces.size() != 3) return false;
    const auto x = ParseNumber(pieces[0]);
    const auto y = ParseNumber(pieces[1]);
    const auto f = ParseNumber(pieces[2]);
    if (!x || !y || !f) return false;
    point = {*x, *y};
    field = *f;
    return true;
}

}  // namespace

BrainProtocol::BrainProtocol(int depth, std::uint32_t seed) : depth_(depth) {
    exact_.context().random.SeedRandom(seed);
    // What the search builds on its first use (its pattern tables, tens of milliseconds on a busy
    // machine) is built now, while the manager waits for START, and never counts against a move:
    // a search by a player of its own, which leaves ours as it is.
    player::ExactPlayer warm_up;
    warm_up.Play({});
}

void BrainProtocol::UseStrongSearch(std::int64_t node_limit) {
    strong_ = std::make_unique<player::StrongPlayer>();
    strong_node_limit_ = node_limit;
    // The line tables are built now, not during the first move.
    player::Request request;
    request.position.Set(0, 0, BLACK);
    request.limits.positions = 1;
    strong_->Play(request);
}

std::vector<std::string> BrainProtocol::Handle(std::string_view line) {
    if (finished_) return {};
    received_at_ = Clock::now();
    line = Trim(line);
    if (line.empty()) return {};
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    const std::string_view arguments =
        space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));

    if (!in_board_block_ && extension_block_.empty()) return HandleCommand(command, arguments);
    // Lines of a position start with a digit (or a sign); a word other than DONE means the
    // manager has moved on without DONE, and the half-sent block is dropped.
    const bool word = std::isalpha(static_cast<unsigned char>(line.front()));
    if (!word || EqualsIgnoringCase(line, "DONE")) {
        if (in_board_block_) return HandleBoardLine(line);
        if (!word) return {};
        const std::string block = std::exchange(extension_block_, {});
        return Unknown(block);
    }
    if (EqualsIgnoringCase(command, "END")) {
        in_board_block_ = false;
        extension_block_.clear();
        finished_ = true;
        return {};
    }
    std::vector<std::string> answer =
        in_board_block_ ? Error("BOARD was not closed by DONE; the position is unchanged")
                        : Unknown(extension_block_);
    in_board_block_ = false;
    extension_block_.clear();
    for (auto& more : HandleCommand(command, arguments))
        answer.push_back(std::move(more));
    return answer;
}

std::vector<std::string> BrainProtocol::HandleOverlongLine(std::string_view start) {
    if (finished_ || !extension_block_.empty()) return {};
    // INFO is never answered, however long; an ERROR would pass for the next command's answer.
    const std::string_view head = Trim(start);
    const std::string_view word = head.substr(0, head.find_first_of(" \t"));
    if (EqualsIgnoringCase(word, "INFO")) return {};
    const std::string what =
        "a line longer than " + std::to_string(LineReader::kMaxLineLength) + " characters";
    if (in_board_block_) {
        if (board_error_.empty()) board_error_ = "BOARD sent " + what;
        return {};
    }
    return Error(what + " was ignored");
}

std::vector<std::string> BrainProtocol::HandleCommand(std::string_view command,
                                                      std::string_view arguments) {
    const auto is = [&](std::string_view name) { return EqualsIgnoringCase(command, name); };
    if (is("END")) {
        finished_ = true;
        return {};
    }
    if (is("START")) return Start(arguments, false);
    if (is("RECTSTART")) return Start(arguments, true);
    if (is("BOARD")) {
        in_board_block_ = true;
        sent_position_ = {};
        board_error_.clear();
        // The lines of the block are still read up to DONE, which gets the one answer.
        if (!started_) board_error_ = NoGame("BOARD");
        return {};
    }
    if (is("DONE")) return Error("DONE without BOARD");
    // The commands of a game: each needs a START that was accepted.
    for (const char* name : {"RESTART", "BEGIN", "TURN", "TAKEBACK"}) {
        if (is(name) && !started_) return Error(NoGame(name));
    }
    if (is("RESTART")) {
        position_ = {};
        return {"OK"};
    }
    if (is("BEGIN")) return Begin();
    if (is("TURN")) return Turn(arguments);
    if (is("TAKEBACK")) return TakeBack(arguments);
    if (is("INFO")) return Info(arguments);
    if (is("ABOUT")) return {kAbout};
    if (OpensBlock(command)) {
        extension_block_ = std::string(command);
        return {};
    }
    return Unknown(command);
}

std::vector<std::string> BrainProtocol::Start(std::string_view arguments, bool rectangular) {
    const std::vector<std::string_view> sizes = Split(arguments, ',');
    const std::size_t expected = rectangular ? 2 : 1;
    bool nineteen = sizes.size() == expected;
    for (const auto size : sizes) {
        const auto value = ParseNumber(size);
        if (!value) {
            return Error(
                std::string(rectangular ? "RECTSTART needs a size w,h" : "START needs a size") +
                ", not '" + Excerpt(arguments) + "'");
        }
        nineteen = nineteen && *value == kPointsPerSide;
    }
    if (!nineteen) {
        return Error("only the 19x19 board is played here, not '" + Excerpt(arguments) + "'");
    }
    position_ = {};
    started_ = true;
    return {"OK"};
}

std::string BrainProtocol::NoGame(std::string_view command) {
    return std::string(command) + " needs a game: no START has been accepted";
}

std::vector<std::string> BrainProtocol::Begin() {
    if (Count(position_, Stone::kNone) != kPointCount) {
        return Error(
            "BEGIN opens a game on the empty board, and this one has stones; the "
            "position is unchanged");
    }
    return Move();
}

std::vector<std::string> BrainProtocol::Turn(std::string_view arguments) {
    std::string error;
    const auto point = ReadPoint("TURN", arguments, error);
    if (!point) return Error(error);
    Stone& stone = position_[point->x][point->y];
    if (stone != Stone::kNone) {
        return Error("point " + FormatPoint(*point) + " is already taken");
    }
    if (const char* who = WhoHasFive(position_)) return Error(GameOver(who));
    stone = Stone::kOpponent;
    if (const char* who = WhoHasFive(position_)) {
        stone = Stone::kNone;
        return Error(GameOver(who) + " after " + FormatPoint(*point) +
                     "; the position is unchanged");
    }
    if (IsFull(position_)) {
        stone = Stone::kNone;
        return Error("the board is full after " + FormatPoint(*point) + ": there is no move left");
    }
    return Move();
}

std::vector<std::string> BrainProtocol::TakeBack(std::string_view arguments) {
    std::string error;
    const auto point = ReadPoint("TAKEBACK", arguments, error);
    if (!point) return Error(error);
    Stone& stone = position_[point->x][point->y];
    if (stone == Stone::kNone) return Error("there is no stone on " + FormatPoint(*point));
    stone = Stone::kNone;
    return {"OK"};
}

std::vector<std::string> BrainProtocol::Info(std::string_view arguments) {
    // INFO never gets an answer of its own, so a value that cannot be read is passed over: an
    // ERROR here would be taken for the answer to the next command.
    const std::size_t space = arguments.find_first_of(" \t");
    if (space == std::string_view::npos) return {};
    const std::string_view key = arguments.substr(0, space);
    const auto value = ParseMilliseconds(Trim(arguments.substr(space)));
    if (!value) return {};
    if (EqualsIgnoringCase(key, "timeout_turn")) {
        if (*value >= 0) timeout_turn_ms_ = *value;
    } else if (EqualsIgnoringCase(key, "time_left")) {
        time_left_ms_ = std::max(0LL, *value);
    } else if (EqualsIgnoringCase(key, "max_memory") && strong_ && *value > 0) {
        // The table takes at most half of the memory allowed, leaving the rest to the program.
        const std::size_t bytes =
            std::min(static_cast<std::size_t>(*value) / 2, strong::kDefaultTableBytes);
        if (bytes != strong_->search().table_bytes()) strong_->search().ResizeTable(bytes);
    } else if (EqualsIgnoringCase(key, "rule") && (*value & kOtherRules) != 0 && !told_rule_) {
        told_rule_ = true;
        return {
            "MESSAGE Menrak plays only one game on the 19x19 board in which five or more in a "
            "row wins, and plays that rule in this game too"};
    }
    return {};
}

std::vector<std::string> BrainProtocol::HandleBoardLine(std::string_view line) {
    if (EqualsIgnoringCase(line, "DONE")) {
        in_board_block_ = false;
        if (!board_error_.empty()) return Error(board_error_ + "; the position is unchanged");
        if (const char* who = WhoHasFive(sent_position_)) {
            return Error(GameOver(who) + " on the board sent; the position is unchanged");
        }
        if (IsFull(sent_position_)) {
            return Error(
                "the board sent is full: there is no move left; the position is unchanged");
        }
        position_ = sent_position_;
        return Move();
    }
    // Only the first fault is told; the rest of the block is still read up to DONE.
    if (!board_error_.empty()) return {};
    ProtocolPoint point{};
    int f = 0;
    if (!ParseBoardLine(line, point, f)) {
        board_error_ = "BOARD line '" + Excerpt(line) + "' is not x,y,f";
        return {};
    }
    if (!IsOnBoard(point)) {
        board_error_ = "BOARD line '" + Excerpt(line) + "': point " + FormatPoint(point) +
                       " is off the board (0..18 on both axes)";
    } else if (f == 3) {
        board_error_ = "BOARD line '" + Excerpt(line) +
                       "': field 3 belongs to a continuous game or renju, which are not played "
                       "here";
    } else if (f != 1 && f != 2) {
        board_error_ = "BOARD line '" + Excerpt(line) + "': the field is 1 (own) or 2 (opponent)";
    } else if (sent_position_[point.x][point.y] != Stone::kNone) {
        board_error_ =
            "BOARD line '" + Excerpt(line) + "': point " + FormatPoint(point) + " is already taken";
    } else {
        sent_position_[point.x][point.y] = f == 1 ? Stone::kOwn : Stone::kOpponent;
    }
    return {};
}

std::vector<std::string> BrainProtocol::Move() {
    if (IsFull(position_)) return Error("the board is full: there is no move left");
    const int own = Count(position_, Stone::kOwn);
    const int opponent = Count(position_, Stone::kOpponent);
    ProtocolPoint point{kOpeningX, kOpeningY};
    if (own + opponent > 0) {
        // Whoever has more stones moved first and is black; on equal counts we move first.
        const int side = opponent > own ? WHITE : BLACK;
        const auto result = Search(side);
        if (!result) return {};
        if (!result->has_move()) return Error("the search found no point");
        point = {result->x, result->y};
    }
    position_[point.x][point.y] = Stone::kOwn;
    return {FormatPoint(point)};
}

std::optional<long long> BrainProtocol::BudgetMs() const {
    // The time left in the match is spread over a few more moves.
    std::optional<long long> budget = timeout_turn_ms_;
    if (time_left_ms_) budget = std::min(budget.value_or(kLongestLimitMs), *time_left_ms_ / 8);
    return budget;
}

std::optional<player::Result> BrainProtocol::Search(int side) {
    player::Request request;
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y) {
            const Stone stone = position_[x][y];
            if (stone != Stone::kNone) {
                request.position.Set(x, y, stone == Stone::kOwn ? side : Opponent(side));
            }
        }
    }
    request.side = side;

    if (strong_) return StrongMove(std::move(request));

    // Out of time, a shallow search still sees every forced point; at depth 1 it is a single
    // pass over the board, well under a millisecond, and needs no clock.
    const int shallow = std::max(1, std::min(2, depth_ - 1));
    const auto budget = BudgetMs();
    const auto at = [this, budget](Reserve reserve) -> std::optional<Clock::time_point> {
        const long long kept = std::max(*budget / reserve.share,
                                        std::min(reserve.least_ms, *budget / reserve.most_share));
        return received_at_ + std::chrono::milliseconds(std::max(0LL, *budget - kept));
    };
    bool interrupted = false;
    bool late = false;
    player::Result result;
    if (budget == 0) {
        // "As fast as you can": the shallow search at once.
        result = SearchWithin(request, shallow, std::nullopt, interrupted, late);
    } else {
        result = SearchWithin(request, depth_, budget ? at(kSearchReserve) : std::nullopt,
                              interrupted, late);
        if (late) {
            result =
                SearchWithin(request, shallow, shallow > 1 ? at(kShallowReserve) : std::nullopt,
                             interrupted, late);
        }
        if (late) result = SearchWithin(request, 1, std::nullopt, interrupted, late);
    }
    if (interrupted) return std::nullopt;
    return result;
}

std::optional<player::Result> BrainProtocol::StrongMove(player::Request request) {
    const auto budget = BudgetMs();
    if (strong_node_limit_ > 0) request.limits.positions = strong_node_limit_;
    if (budget) {
        const long long kept =
            std::max(*budget / kSearchReserve.share,
                     std::min(kSearchReserve.least_ms, *budget / kSearchReserve.most_share));
        request.limits.deadline =
            received_at_ + std::chrono::milliseconds(std::max(0LL, *budget - kept));
    }
    bool interrupted = false;
    request.interrupted = Interrupt(interrupted);
    const player::Result result = strong_->Play(request);
    if (interrupted) return std::nullopt;
    return result;
}

std::function<bool()> BrainProtocol::Interrupt(bool& interrupted) const {
    interrupted = false;
    if (!interrupted_) return {};
    return [this, &interrupted, next_input_check = Clock::now()]() mutable {
        const Clock::time_point now = Clock::now();
        if (now >= next_input_check) {
            next_input_check = now + kInputCheckInterval;
            interrupted = interrupted_();
        }
        return interrupted;
    };
}

player::Result BrainProtocol::SearchWithin(player::Request& request, int depth,
                                           std::optional<Clock::time_point> deadline,
                                           bool& interrupted, bool& late) {
    request.limits.depth = depth;
    request.limits.deadline = deadline;
    request.interrupted = Interrupt(interrupted);
    exact_.context().NodeCount = 0;
    const player::Result result = exact_.Play(request);
    late = result.reason == player::Reason::kStopped && !interrupted;
    return result;
}

}  // namespace menrak
