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

// Time a move out of what is left of the match: a share, so that it lasts.
constexpr long long kMatchShare = 8;

// SWAP2BOARD: the engine keeps to white (answers a move) unless the search values white below
// this for white, when it takes black (answers SWAP). The value is the mean of the last two
// depths finished: the side to move's value leans up at odd depths and down at even ones.
constexpr int kSwapBelow = 0;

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
// Level 4 ends its search on time by itself, asking the clock every 64 positions and needing no
// quick search after it: of a long move it keeps back no more than this.
constexpr long long kStrongReserveMostMs = 150;

std::vector<std::string> Error(const std::string& message) {
    return {"ERROR " + message};
}

std::string GameOver(const char* who) {
    return std::string("the game is over: ") + who + " has five in a row";
}

const char* RuleName(player::Rule rule) {
    switch (rule) {
        case player::Rule::kFreeStyle:
            return "0 (five or more)";
        case player::Rule::kStandard:
            return "1 (exactly five)";
        case player::Rule::kRenju:
            return "4 (renju)";
    }
    return "?";
}

// A point as analysis lines write it: the column as a letter from a, the row as a number from 1.
std::string AnalysisPoint(int x, int y) {
    return std::string(1, static_cast<char>('a' + x)) + std::to_string(y + 1);
}

int Count(const BrainProtocol::Position& position, BrainProtocol::Stone which) {
    int count = 0;
    for (const auto& column : position)
        count += static_cast<int>(std::count(column.begin(), column.end(), which));
    return count;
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

    if (!in_block()) return HandleCommand(command, arguments);
    // Lines of a position start with a digit (or a sign); a word other than DONE means the
    // manager has moved on without DONE, and the half-sent block is dropped.
    const bool word = std::isalpha(static_cast<unsigned char>(line.front()));
    if (!word || EqualsIgnoringCase(line, "DONE")) {
        if (in_board_block_) return HandleBoardLine(line);
        if (in_swap2_block_) {
            if (word) {
                in_swap2_block_ = false;
                if (!swap2_error_.empty()) return Error(swap2_error_);
                return Swap2(swap2_stones_);
            }
            if (!swap2_error_.empty()) return {};
            const auto stone = ParsePoint(line);
            if (!stone) {
                swap2_error_ = "SWAP2BOARD line '" + Excerpt(line) + "' is not x,y";
            } else if (!OnBoard(*stone)) {
                swap2_error_ = "SWAP2BOARD: " + OffBoard(*stone);
            } else if (std::find_if(swap2_stones_.begin(), swap2_stones_.end(),
                                    [&](const ProtocolPoint& p) {
                                        return p.x == stone->x && p.y == stone->y;
                                    }) != swap2_stones_.end()) {
                swap2_error_ = "SWAP2BOARD: point " + FormatPoint(*stone) + " is sent twice";
            } else {
                swap2_stones_.push_back(*stone);
            }
            return {};
        }
        if (!word) return {};
        const std::string block = std::exchange(extension_block_, {});
        return Unknown(block);
    }
    if (EqualsIgnoringCase(command, "END")) {
        in_board_block_ = false;
        in_swap2_block_ = false;
        extension_block_.clear();
        finished_ = true;
        return {};
    }
    std::vector<std::string> answer;
    if (in_board_block_) {
        answer = Error("BOARD was not closed by DONE; the position is unchanged");
    } else if (in_swap2_block_) {
        answer = Error("SWAP2BOARD was not closed by DONE");
    } else {
        answer = Unknown(extension_block_);
    }
    in_board_block_ = false;
    in_swap2_block_ = false;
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
    if (in_swap2_block_) {
        if (swap2_error_.empty()) swap2_error_ = "SWAP2BOARD sent " + what;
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
    if (is("SWAP2BOARD")) {
        in_swap2_block_ = true;
        swap2_stones_.clear();
        swap2_error_.clear();
        if (!started_) swap2_error_ = NoGame("SWAP2BOARD");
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
    if (is("BEGIN") || is("TURN")) {
        const std::string fault = CannotPlay();
        if (!fault.empty()) return Error(fault);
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

std::string BrainProtocol::LevelName() const {
    return "Level " + std::to_string(strong_ ? player::kStrongLevel : depth_ - 1);
}

std::vector<std::string> BrainProtocol::Start(std::string_view arguments, bool rectangular) {
    const std::vector<std::string_view> sizes = Split(arguments, ',');
    const std::size_t expected = rectangular ? 2 : 1;
    std::vector<int> values;
    for (const auto size : sizes) {
        if (const auto value = ParseNumber(size)) values.push_back(*value);
    }
    if (values.size() != expected || sizes.size() != expected) {
        return Error(
            std::string(rectangular ? "RECTSTART needs a size w,h" : "START needs a size") +
            ", not '" + Excerpt(arguments) + "'");
    }
    const int width = values.front();
    const int height = values.back();
    const auto fits = [](int side) {
        return side >= player::kSmallestSide && side <= player::kLargestSide;
    };
    if (!strong_ && (width != kPointsPerSide || height != kPointsPerSide)) {
        return Error(LevelName() + " plays only the 19x19 board, not '" + Excerpt(arguments) +
                     "'; Level 4 plays 5x5 to 22x22");
    }
    if (!fits(width) || !fits(height)) {
        return Error("the board is 5 to 22 points on a side here, not '" + Excerpt(arguments) +
                     "'");
    }
    width_ = width;
    height_ = height;
    position_ = {};
    started_ = true;
    PrepareGame();
    return {"OK"};
}

void BrainProtocol::PrepareGame() {
    if (!strong_) return;
    // Level 4 empties its table when the game changes: done now, not in the first move's time.
    player::Request request;
    request.position = player::Position(width_, height_, rule_);
    request.position.Set(0, 0, BLACK);
    request.limits.positions = 1;
    strong_->Play(request);
}

std::string BrainProtocol::NoGame(std::string_view command) {
    return std::string(command) + " needs a game: no START has been accepted";
}

std::string BrainProtocol::CannotPlay() const {
    return rule_error_;
}

bool BrainProtocol::OnBoard(ProtocolPoint point) const {
    return point.x >= 0 && point.x < width_ && point.y >= 0 && point.y < height_;
}

std::string BrainProtocol::OffBoard(ProtocolPoint point) const {
    return "point " + FormatPoint(point) + " is off the board (0.." + std::to_string(width_ - 1) +
           (width_ == height_ ? " on both axes)"
                              : " across, 0.." + std::to_string(height_ - 1) + " down)");
}

std::optional<ProtocolPoint> BrainProtocol::ReadPoint(std::string_view command,
                                                      std::string_view text,
                                                      std::string& error) const {
    const auto point = ParsePoint(text);
    if (!point) {
        error =
            std::string(command) + " needs a point x,y of two numbers, not '" + Excerpt(text) + "'";
        return std::nullopt;
    }
    if (!OnBoard(*point)) {
        error = OffBoard(*point);
        return std::nullopt;
    }
    return point;
}

int BrainProtocol::OwnColour(const Position& position) {
    // Whoever has more stones moved first and is black; on equal counts the engine moves first.
    return Count(position, Stone::kOpponent) > Count(position, Stone::kOwn) ? WHITE : BLACK;
}

player::Position BrainProtocol::Coloured(const Position& position, int own_colour) const {
    player::Position coloured(width_, height_, rule_);
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const Stone stone = position[x][y];
            if (stone != Stone::kNone)
                coloured.Set(x, y, stone == Stone::kOwn ? own_colour : Opponent(own_colour));
        }
    }
    return coloured;
}

const char* BrainProtocol::WhoHasWon(const Position& position, int own_colour) const {
    const player::Position coloured = Coloured(position, own_colour);
    int winner = EMPTY;
    if (coloured.IsStandardBoard()) {
        const BoardGrid grid = coloured.ToGrid();
        // The opponent's five is told first when both have one.
        if (HasFive(grid, Opponent(own_colour))) return "the opponent";
        if (HasFive(grid, own_colour)) return "the engine";
        return nullptr;
    }
    winner = coloured.Winner();
    if (winner == EMPTY) return nullptr;
    return winner == own_colour ? "the engine" : "the opponent";
}

bool BrainProtocol::IsFull(const Position& position) const {
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            if (position[x][y] == Stone::kNone) return false;
        }
    }
    return true;
}

std::vector<std::string> BrainProtocol::Begin() {
    if (Count(position_, Stone::kNone) != static_cast<int>(position_.size() * position_.size())) {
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
    stone = Stone::kOpponent;
    const int own_colour = OwnColour(position_);
    stone = Stone::kNone;
    if (const char* who = WhoHasWon(position_, own_colour)) return Error(GameOver(who));
    stone = Stone::kOpponent;
    if (const char* who = WhoHasWon(position_, own_colour)) {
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
    const auto is = [&](std::string_view name) { return EqualsIgnoringCase(key, name); };
    if (is("timeout_turn")) {
        if (*value >= 0) timeout_turn_ms_ = *value;
    } else if (is("timeout_match")) {
        if (*value >= 0) timeout_match_ms_ = *value;
    } else if (is("time_left")) {
        time_left_ms_ = std::max(0LL, *value);
    } else if (is("max_memory") && strong_ && *value > 0) {
        // The table takes at most half of the memory allowed, leaving the rest to the program.
        const std::size_t bytes =
            std::min(static_cast<std::size_t>(*value) / 2, strong::kDefaultTableBytes);
        if (bytes != strong_->search().table_bytes()) strong_->search().ResizeTable(bytes);
    } else if (is("show_detail")) {
        show_detail_ = *value != 0;
    } else if (is("rule")) {
        // Refused here, the rule is told as the answer to the next move, which is not played.
        const bool known = *value == 0 || *value == 1 || *value == 4;
        if (!known) {
            rule_error_ = "rule " + std::to_string(*value) +
                          " is not played here; the rules are 0 (five or more), 1 (exactly five) "
                          "and 4 (renju)";
        } else if (*value != 0 && !strong_) {
            rule_error_ = LevelName() + " plays only rule 0 (five or more), not rule " +
                          RuleName(static_cast<player::Rule>(*value)) + "; Level 4 plays it";
        } else {
            rule_ = static_cast<player::Rule>(*value);
            rule_error_.clear();
            if (started_) PrepareGame();
        }
    }
    return {};
}

std::vector<std::string> BrainProtocol::HandleBoardLine(std::string_view line) {
    if (EqualsIgnoringCase(line, "DONE")) {
        in_board_block_ = false;
        if (!board_error_.empty()) return Error(board_error_ + "; the position is unchanged");
        const std::string fault = CannotPlay();
        if (!fault.empty()) return Error(fault + "; the position is unchanged");
        if (const char* who = WhoHasWon(sent_position_, OwnColour(sent_position_))) {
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
    if (!OnBoard(point)) {
        board_error_ = "BOARD line '" + Excerpt(line) + "': " + OffBoard(point);
    } else if (f == 3) {
        board_error_ = "BOARD line '" + Excerpt(line) +
                       "': field 3 belongs to a continuous game, which is not played here";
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

std::vector<std::string> BrainProtocol::Swap2(const std::vector<ProtocolPoint>& stones) {
    const std::string fault = CannotPlay();
    if (!fault.empty()) return Error(fault);
    const int cx = width_ / 2;
    const int cy = height_ / 2;
    if (stones.empty()) {
        // The first three stones, black, white, black: a fixed opening near the centre that
        // leaves neither side far ahead, so that either colour is a fair choice.
        const ProtocolPoint opening[3] = {{cx, cy}, {cx + 1, cy - 1}, {cx + 1, cy + 1}};
        position_ = {};
        for (int i = 0; i < 3; ++i)
            position_[opening[i].x][opening[i].y] = i % 2 == 0 ? Stone::kOwn : Stone::kOpponent;
        return {FormatPoint(opening[0]) + " " + FormatPoint(opening[1]) + " " +
                FormatPoint(opening[2])};
    }
    if (stones.size() != 3 && stones.size() != 5) {
        return Error("SWAP2BOARD sends no stone, three or five, not " +
                     std::to_string(stones.size()));
    }
    // White is to move. The engine plays white's move if the search values white's side at
    // least kSwapBelow, and otherwise takes black: SWAP.
    player::Request request;
    std::vector<int> values;  // of each depth finished
    request.depth_done = [&values](const player::DepthLine& line) { values.push_back(line.score); };
    request.position = player::Position(width_, height_, rule_);
    for (std::size_t i = 0; i < stones.size(); ++i)
        request.position.Set(stones[i].x, stones[i].y, i % 2 == 0 ? BLACK : WHITE);
    request.side = WHITE;
    if (request.position.Winner() != EMPTY) {
        return Error("the stones sent have a winning row");
    }
    messages_.clear();
    const auto result = Search(std::move(request));
    if (!result) return {};
    std::vector<std::string> answer = std::exchange(messages_, {});
    int value = result->score;
    if (values.size() >= 2) value = (values.back() + values[values.size() - 2]) / 2;
    const bool swap = !result->has_move() || (strong_ && value < kSwapBelow);
    position_ = {};
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const bool black = i % 2 == 0;
        position_[stones[i].x][stones[i].y] = black == swap ? Stone::kOwn : Stone::kOpponent;
    }
    if (swap) {
        answer.push_back("SWAP");
    } else {
        position_[result->x][result->y] = Stone::kOwn;
        answer.push_back(FormatPoint({result->x, result->y}));
    }
    return answer;
}

std::vector<std::string> BrainProtocol::Move() {
    if (IsFull(position_)) return Error("the board is full: there is no move left");
    const int own = Count(position_, Stone::kOwn);
    const int opponent = Count(position_, Stone::kOpponent);
    const bool nineteen = width_ == kPointsPerSide && height_ == kPointsPerSide;
    ProtocolPoint point =
        nineteen ? ProtocolPoint{kOpeningX, kOpeningY} : ProtocolPoint{width_ / 2, height_ / 2};
    messages_.clear();
    if (own + opponent > 0) {
        const auto result = Search(OwnColour(position_));
        if (!result) return {};
        if (!result->has_move()) return Error("the search found no point");
        point = {result->x, result->y};
    }
    position_[point.x][point.y] = Stone::kOwn;
    std::vector<std::string> answer = std::exchange(messages_, {});
    answer.push_back(FormatPoint(point));
    return answer;
}

std::optional<long long> BrainProtocol::BudgetMs() const {
    // The time left in the match (when it has a limit) is spread over a few more moves.
    std::optional<long long> budget = timeout_turn_ms_;
    if (time_left_ms_ && timeout_match_ms_ != 0LL) {
        budget = std::min(budget.value_or(kLongestLimitMs), *time_left_ms_ / kMatchShare);
    }
    return budget;
}

std::optional<player::Result> BrainProtocol::Search(int side) {
    player::Request request;
    request.position = Coloured(position_, side);
    request.side = side;
    return Search(std::move(request));
}

std::optional<player::Result> BrainProtocol::Search(player::Request request) {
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
    auto budget = BudgetMs();
    if (strong_node_limit_ > 0) {
        request.limits.positions = strong_node_limit_;
    } else if (!budget) {
        // Told nothing of time, the engine still answers every move.
        budget = kDefaultTurnMs;
    }
    if (budget) {
        const long long kept = std::min(
            kStrongReserveMostMs,
            std::max(*budget / kSearchReserve.share,
                     std::min(kSearchReserve.least_ms, *budget / kSearchReserve.most_share)));
        request.limits.deadline =
            received_at_ + std::chrono::milliseconds(std::max(0LL, *budget - kept));
    }
    if (show_detail_) {
        request.depth_done = [this,
                              also = std::move(request.depth_done)](const player::DepthLine& line) {
            if (also) also(line);
            const std::string message = DepthMessage(line);
            if (message_sink_) {
                message_sink_(message);
            } else {
                messages_.push_back(message);
            }
        };
    }
    bool interrupted = false;
    request.interrupted = Interrupt(interrupted);
    const player::Result result = strong_->Play(request);
    if (interrupted) return std::nullopt;
    return result;
}

std::string BrainProtocol::DepthMessage(const player::DepthLine& line) const {
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - received_at_).count();
    std::string message = "MESSAGE depth " + std::to_string(line.depth) + " ev " +
                          std::to_string(line.score) + " n " + std::to_string(line.positions) +
                          " tm " + std::to_string(ms) + " pv";
    for (const player::DepthLine::Point& point : line.line)
        message += " " + AnalysisPoint(point.x, point.y);
    return message;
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
