#include "engine/brain_protocol.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "ai/search.h"
#include "engine/protocol_text.h"

#ifndef MENRAK_VERSION
#define MENRAK_VERSION "0"
#endif

namespace menrak {

namespace {

constexpr const char* kAbout = "name=\"Menrak\", version=\"" MENRAK_VERSION
                               "\", author=\"The Menrak developers\", "
                               "country=\"international\"";

// The rule bits of INFO rule that ask for something other than five or more in a row wins:
// exactly five, renju, and a five blocked at both ends not counting.
constexpr long long kOtherRules = 1 | 4 | 8;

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
        error = std::string(command) + " needs a point x,y of two numbers, not '" +
                std::string(text) + "'";
        return std::nullopt;
    }
    if (!IsOnBoard(*point)) {
        error = "point " + FormatPoint(*point) + " is off the board (0..18 on both axes)";
        return std::nullopt;
    }
    return point;
}

std::optional<long long> ParseLong(std::string_view text) {
    long long value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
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
    state_.random.SeedRandom(seed);
}

std::vector<std::string> BrainProtocol::Handle(std::string_view line) {
    received_at_ = Clock::now();
    line = Trim(line);
    if (line.empty()) return {};
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    const std::string_view arguments =
        space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));

    if (!in_board_block_) return HandleCommand(command, arguments);
    // Lines of a position start with a digit (or a sign); a word means the manager has moved
    // on without DONE, and the half-sent position is dropped.
    const char first = line.front();
    if (std::isalpha(static_cast<unsigned char>(first)) && !EqualsIgnoringCase(line, "DONE")) {
        in_board_block_ = false;
        std::vector<std::string> answer =
            Error("BOARD was not closed by DONE; the position is unchanged");
        if (EqualsIgnoringCase(command, "END")) {
            finished_ = true;
            return answer;
        }
        for (auto& more : HandleCommand(command, arguments))
            answer.push_back(std::move(more));
        return answer;
    }
    return HandleBoardLine(line);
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
    if (is("RESTART")) {
        position_ = {};
        return {"OK"};
    }
    if (is("BEGIN")) return Move();
    if (is("TURN")) return Turn(arguments);
    if (is("BOARD")) {
        in_board_block_ = true;
        sent_position_ = {};
        board_error_.clear();
        return {};
    }
    if (is("DONE")) return Error("DONE without BOARD");
    if (is("TAKEBACK")) return TakeBack(arguments);
    if (is("INFO")) return Info(arguments);
    if (is("ABOUT")) return {kAbout};
    return {"UNKNOWN '" + std::string(command) + "' is not a command of this engine"};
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
                ", not '" + std::string(arguments) + "'");
        }
        nineteen = nineteen && *value == kPointsPerSide;
    }
    if (!nineteen) {
        return Error("only the 19x19 board is played here, not '" + std::string(arguments) + "'");
    }
    position_ = {};
    return {"OK"};
}

std::vector<std::string> BrainProtocol::Turn(std::string_view arguments) {
    std::string error;
    const auto point = ReadPoint("TURN", arguments, error);
    if (!point) return Error(error);
    Stone& stone = position_[point->x][point->y];
    if (stone != Stone::kNone) {
        return Error("point " + FormatPoint(*point) + " is already taken");
    }
    stone = Stone::kOpponent;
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
    const auto value = ParseLong(Trim(arguments.substr(space)));
    if (!value) return {};
    if (EqualsIgnoringCase(key, "timeout_turn")) {
        timeout_turn_ms_ = *value;
    } else if (EqualsIgnoringCase(key, "time_left")) {
        time_left_ms_ = *value;
    } else if (EqualsIgnoringCase(key, "rule") && (*value & kOtherRules) != 0 && !told_rule_) {
        told_rule_ = true;
        return {
            "MESSAGE Menrak plays only the rule that five or more in a row wins, and plays it "
            "in this game too"};
    }
    return {};
}

std::vector<std::string> BrainProtocol::HandleBoardLine(std::string_view line) {
    if (EqualsIgnoringCase(line, "DONE")) {
        in_board_block_ = false;
        if (!board_error_.empty()) return Error(board_error_ + "; the position is unchanged");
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
        board_error_ = "BOARD line '" + std::string(line) + "' is not x,y,f";
        return {};
    }
    if (!IsOnBoard(point)) {
        board_error_ = "BOARD line '" + std::string(line) + "': point " + FormatPoint(point) +
                       " is off the board (0..18 on both axes)";
    } else if (f == 3) {
        board_error_ = "BOARD line '" + std::string(line) +
                       "': field 3 belongs to a rule variant that is not played here";
    } else if (f != 1 && f != 2) {
        board_error_ =
            "BOARD line '" + std::string(line) + "': the field is 1 (own) or 2 (opponent)";
    } else if (sent_position_[point.x][point.y] != Stone::kNone) {
        board_error_ = "BOARD line '" + std::string(line) + "': point " + FormatPoint(point) +
                       " is already taken";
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
        if (!IsPlayable(result->X, result->Y)) return Error("the search found no point");
        point = {result->X - kFirstPoint, result->Y - kFirstPoint};
    }
    position_[point.x][point.y] = Stone::kOwn;
    return {FormatPoint(point)};
}

std::optional<BrainProtocol::Clock::time_point> BrainProtocol::Deadline() const {
    // A quarter of the turn is kept back for the shallow search that follows an abandoned one
    // and for the pipes; the time left in the match is spread over a few more moves.
    std::optional<long long> budget_ms;
    if (timeout_turn_ms_) budget_ms = std::max(0LL, *timeout_turn_ms_ * 3 / 4);
    if (time_left_ms_) {
        const long long share = std::max(0LL, *time_left_ms_ / 8);
        budget_ms = budget_ms ? std::min(*budget_ms, share) : share;
    }
    if (!budget_ms) return std::nullopt;
    return received_at_ + std::chrono::milliseconds(*budget_ms);
}

std::optional<TSearchResult> BrainProtocol::Search(int side) {
    const int own_code = side;
    const int opponent_code = Opponent(side);
    state_.Board.Reset();
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y) {
            const Stone stone = position_[x][y];
            if (stone != Stone::kNone) {
                state_.Board[x + kFirstPoint][y + kFirstPoint] =
                    stone == Stone::kOwn ? own_code : opponent_code;
            }
        }
    }

    const auto deadline = Deadline();
    bool interrupted = false;
    bool late = false;
    state_.hook = [&](int, int) {
        if (interrupted_ && interrupted_()) {
            interrupted = true;
        } else if (deadline && Clock::now() >= *deadline) {
            late = true;
        }
        return !interrupted && !late;
    };
    state_.NodeCount = 0;
    state_.SearchDepth = depth_;
    state_.search_abandoned = false;
    TSearchResult result = SearchMove(state_, side, depth_);
    state_.hook = nullptr;
    if (interrupted) return std::nullopt;
    if (late) {
        // Out of time: a shallow search without a clock still sees every forced point.
        const int shallow = std::max(1, std::min(2, depth_ - 1));
        state_.NodeCount = 0;
        state_.SearchDepth = shallow;
        state_.search_abandoned = false;
        result = SearchMove(state_, side, shallow);
    }
    return result;
}

}  // namespace menrak
