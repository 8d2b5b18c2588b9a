#include "game/game.h"

#include <string>
#include <utility>

#include "board/five.h"

namespace menrak {

namespace {

constexpr int kCentre = 13;
// The demo opens one point right of and below the centre.
constexpr int kDemoOpening = 14;
constexpr int kMessagePanel = 5;
constexpr int kProgressPanel = 3;
constexpr int kNodePanel = 4;

}  // namespace

Game::Game(GameView& view) : view_(view) {}

void Game::Start(std::uint32_t seed) {
    InitBoard();
    state().random.SeedRandom(seed);
    SetLevel(1);
    can_play_ = true;
}

void Game::InitBoard() {
    if (task_running_) {
        Ask(Command::kNewGame);
        return;
    }
    if (closed_) return;
    StopThinking();
    ClearBoard();
}

void Game::Demo() {
    if (task_running_) {
        Ask(Command::kDemo);
        return;
    }
    if (closed_) return;
    StopThinking();
    RunTask([this] { PlayDemo(); });
}

void Game::TakeBack() {
    if (closed_ || demo_board_) return;
    if (task_running_) {
        Ask(Command::kTakeBack);
        return;
    }
    StopThinking();
    TakeBackNow();
}

void Game::Hint() {
    if (closed_ || demo_board_ || task_running_ || thought_ != Thought::kNothing) return;
    if (HasFive(board_, BLACK) || HasFive(board_, WHITE) || BoardFull()) return;
    Think(Thought::kHint, BLACK);
}

void Game::SetLevel(int level) {
    const int before = level_;
    level_ = level;
    if (!player::IsStrongLevel(level)) search_depth_ = player::DepthOfLevel(level);
    // Level 4's table is made now, not in the time of its first move.
    if (player::IsStrongLevel(level)) players_.strong();
    if (level == before || closed_) return;
    const Thought thought = thought_;
    StopThinking();
    if (thought == Thought::kMove) {
        ComputerMove();
    } else if (thought == Thought::kDemo) {
        RunTask([this] { RunDemoFrom(demo_side_); });
    }
}

void Game::SetSearchDepth(int depth) {
    // A depth of no level is a level of its own, 0.
    const bool of_a_level = depth >= player::DepthOfLevel(player::kFirstLevel) &&
                            depth < player::DepthOfLevel(player::kStrongLevel);
    level_ = of_a_level ? depth - 1 : 0;
    search_depth_ = depth;
}

void Game::Close() {
    closed_ = true;
    stop_requested_ = true;
    pending_ = Command::kNothing;
    StopThinking();
}

void Game::PressAt(int x, int y) {
    if (HasFive(board_, BLACK) || HasFive(board_, WHITE)) return;
    // A running task (the computer's move or the demo) keeps the board to itself.
    if (!can_play_ || task_running_ || closed_) return;
    if (thought_ == Thought::kHint) {
        StopThinking();
    } else if (thought_ != Thought::kNothing) {
        return;
    }
    if (!IsPlayable(x, y)) return;
    if (board_[x][y] != EMPTY) {
        view_.StatusChanged(kMessagePanel, "Can't put chess here!");
        return;
    }
    PlaceStone(x, y, BLACK);
    view_.StatusChanged(kMessagePanel, "");
    view_.RepaintNow();
    if (HasFive(board_, BLACK)) {
        view_.ResultChanged("贏");
        return;
    }
    ComputerMove();
}

void Game::ClearBoard() {
    view_.BoardCleared();
    board_.Reset();
    moves_.clear();
    demo_board_ = false;
    for (int panel = 0; panel <= 5; ++panel)
        view_.StatusChanged(panel, "");
    view_.ResultChanged("");
    view_.MarkerMoved(kCentre, kCentre);
}

void Game::ComputerMove() {
    state().NodeCount = 0;
    nodes_shown_ = 0;
    if (player::IsStrongLevel(level_)) {
        can_play_ = false;
        Think(Thought::kMove, WHITE);
        return;
    }
    RunTask([this] {
        can_play_ = false;
        FinishComputerMove(Search(WHITE));
    });
}

void Game::FinishComputerMove(const player::Result& result) {
    if (!stop_requested_ && result.has_move()) {
        PlaceStone(result.x + kFirstPoint, result.y + kFirstPoint, WHITE);
    }
    can_play_ = true;
    // A stopped move places nothing and says nothing: what stopped it comes next.
    if (stop_requested_) return;
    if (HasFive(board_, WHITE)) {
        view_.ResultChanged("輸");
    } else if (BoardFull()) {
        view_.ResultChanged("和");
    }
    view_.ShowBoardInDebugGrid(board_);
}

void Game::PlayDemo() {
    // The demo always starts on a cleared board, so that its opening stone has a free point.
    ClearBoard();
    demo_board_ = true;
    can_play_ = false;
    state().NodeCount = 0;
    nodes_shown_ = 0;
    demo_half_moves_ = 0;
    view_.StonePlaced(kDemoOpening, kDemoOpening, BLACK);
    board_[kDemoOpening][kDemoOpening] = BLACK;
    RunDemoFrom(WHITE);
}

void Game::RunDemoFrom(int side) {
    can_play_ = false;
    bool stopped = false;
    for (;;) {
        if (side == WHITE &&
            (HasFive(board_, WHITE) || HasFive(board_, BLACK) || demo_half_moves_ >= kPointCount)) {
            break;
        }
        if (player::IsStrongLevel(level_)) {
            Think(Thought::kDemo, side);
            return;
        }
        if (!HalfMove(side)) {
            stopped = true;
            break;
        }
        if (side == WHITE) {
            if (HasFive(board_, WHITE)) break;
        } else if (!LetEventsIn()) {
            stopped = true;
            break;
        }
        side = Opponent(side);
    }
    can_play_ = true;
    if (!stopped && demo_half_moves_ >= kPointCount) view_.ResultChanged("和");
}

bool Game::HalfMove(int side) {
    const player::Result result = Search(side);
    ++demo_half_moves_;
    if (stop_requested_) return false;
    if (result.has_move()) {
        view_.HoldLastStone([this] { return stop_requested_; });
        if (stop_requested_) return false;
    }
    PlaceDemoStone(side, result);
    return true;
}

bool Game::PlaceDemoStone(int side, const player::Result& result) {
    if (result.has_move()) PlaceStone(result.x + kFirstPoint, result.y + kFirstPoint, side);
    const bool five = HasFive(board_, side);
    if (five) view_.ResultChanged(side == WHITE ? "白棋贏" : "黑棋贏");
    view_.RepaintNow();
    view_.ShowBoardInDebugGrid(board_);
    return five;
}

player::Result Game::Search(int side) {
    // The level is read when a search starts and holds until it ends.
    player::Request request;
    request.position = player::Position::FromGrid(board_);
    request.side = side;
    request.limits.depth = search_depth_;
    request.progress = [this](const player::Progress& progress) {
        if (stop_requested_) return false;
        ShowProgress(progress);
        return LetEventsIn();
    };
    const player::Result result = players_.exact().Play(request);
    nodes_shown_ += result.positions;
    return result;
}

void Game::Think(Thought thought, int side) {
    thought_ = thought;
    demo_side_ = side;
    const std::uint64_t ticket = ++ticket_;
    player::Player& strong = players_.strong();
    player::Request request;
    request.position = player::Position::FromGrid(board_);
    request.side = side;
    request.limits.deadline = player::Clock::now() + think_time_;
    view_.ThinkingStarted();
    // Both run on Level 4's thread: they only hand what they carry to the game's thread.
    auto progress = [this, ticket](const player::Progress& p) {
        view_.Post([this, ticket, p] {
            if (ticket == ticket_) ShowProgress(p);
        });
    };
    auto done = [this, ticket](const player::Result& result) {
        view_.Post([this, ticket, result] {
            if (ticket == ticket_) Answer(result);
        });
    };
    worker_.Start(strong, std::move(request), progress, done);
}

void Game::Answer(const player::Result& result) {
    const Thought thought = std::exchange(thought_, Thought::kNothing);
    ++ticket_;
    worker_.Stop();  // its thread has handed over its answer and is ending
    view_.ThinkingEnded();
    nodes_shown_ += result.positions;
    switch (thought) {
        case Thought::kMove:
            FinishComputerMove(result);
            break;
        case Thought::kDemo: {
            const int side = demo_side_;
            ++demo_half_moves_;
            if (PlaceDemoStone(side, result)) {
                can_play_ = true;
                break;
            }
            // The demo goes on from here.
            RunTask([this, side] { RunDemoFrom(Opponent(side)); });
            break;
        }
        case Thought::kHint:
            if (result.has_move()) {
                const int x = result.x + kFirstPoint;
                const int y = result.y + kFirstPoint;
                view_.HintFound(x, y);
                view_.StatusChanged(kMessagePanel, "Hint: " + std::to_string(result.x + 1) + "," +
                                                       std::to_string(result.y + 1));
            }
            break;
        case Thought::kNothing:
            break;
    }
}

void Game::ShowProgress(const player::Progress& progress) {
    view_.StatusChanged(kProgressPanel, std::to_string(progress.percent));
    view_.StatusChanged(kNodePanel, std::to_string(nodes_shown_ + progress.positions));
}

void Game::StopThinking() {
    if (thought_ == Thought::kNothing) return;
    worker_.Stop();
    ++ticket_;
    thought_ = Thought::kNothing;
    can_play_ = true;
    view_.ThinkingEnded();
}

void Game::TakeBackNow() {
    if (demo_board_ || moves_.empty()) return;
    for (const int side : {WHITE, BLACK}) {
        if (!moves_.empty() && moves_.back().side == side) {
            board_[moves_.back().x][moves_.back().y] = EMPTY;
            moves_.pop_back();
        }
    }
    // The picture is drawn afresh from the board: the stones of the record in the order
    // played, after any that are not in it.
    BoardGrid recorded;
    for (const Move& move : moves_)
        recorded[move.x][move.y] = move.side;
    view_.BoardCleared();
    view_.MarkerMoved(kCentre, kCentre);
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (board_[x][y] != EMPTY && recorded[x][y] == EMPTY)
                view_.StonePlaced(x, y, board_[x][y]);
        }
    }
    for (const Move& move : moves_) {
        view_.StonePlaced(move.x, move.y, move.side);
        view_.MarkerMoved(move.x, move.y);
    }
    view_.ResultChanged("");
    view_.StatusChanged(kMessagePanel, "");
    view_.RepaintNow();
    view_.ShowBoardInDebugGrid(board_);
    can_play_ = true;
}

void Game::PlaceStone(int x, int y, int side) {
    view_.StonePlaced(x, y, side);
    board_[x][y] = side;
    moves_.push_back({x, y, side});
    view_.MarkerMoved(x, y);
}

bool Game::BoardFull() const {
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (board_[x][y] == EMPTY) return false;
        }
    }
    return true;
}

bool Game::LetEventsIn() {
    if (!stop_requested_) view_.LetEventsIn();
    return !stop_requested_;
}

void Game::Ask(Command command) {
    if (closed_) return;
    // The latest command wins: had nothing been running, it would have stopped the earlier one.
    pending_ = command;
    stop_requested_ = true;
}

template <typename Task>
void Game::RunTask(Task task) {
    // However the task ends, the game is left free for the next command: a failure in the view
    // must not lock it.
    struct Running {
        Game& game;
        explicit Running(Game& g) : game(g) { game.task_running_ = true; }
        ~Running() {
            game.task_running_ = false;
            game.can_play_ = true;
            if (!game.closed_) game.stop_requested_ = false;
        }
    };
    try {
        {
            Running running(*this);
            task();
        }
        while (pending_ != Command::kNothing && !closed_) {
            const Command command = std::exchange(pending_, Command::kNothing);
            stop_requested_ = false;
            if (command == Command::kNewGame) {
                ClearBoard();
            } else if (command == Command::kTakeBack) {
                TakeBackNow();
            } else {
                Running running(*this);
                PlayDemo();
            }
        }
    } catch (...) {
        pending_ = Command::kNothing;
        throw;
    }
}

}  // namespace menrak
