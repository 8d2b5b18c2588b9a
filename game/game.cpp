#include "game/game.h"

#include <string>
#include <utility>

#include "board/five.h"

namespace menrak {

namespace {

constexpr int kStoneRadius = 7;
constexpr int kCentre = 13;
// The demo opens one point right of and below the centre.
constexpr int kDemoOpening = 14;
constexpr int kMessagePanel = 5;
constexpr int kProgressPanel = 3;
constexpr int kNodePanel = 4;

}  // namespace

Game::Game(GameView& view) : view_(view) {
    state_.SearchDepth = search_depth_;
    state_.hook = [this](int progress, std::int64_t node_count) {
        if (stop_requested_) return false;
        view_.SetStatusText(kProgressPanel, std::to_string(progress));
        view_.SetStatusText(kNodePanel, std::to_string(node_count));
        return LetEventsIn();
    };
}

void Game::Start(std::uint32_t seed) {
    InitBoard();
    state_.random.SeedRandom(seed);
    SetLevel(1);
    can_play_ = true;
}

void Game::InitBoard() {
    if (task_running_) {
        Ask(Command::kNewGame);
        return;
    }
    if (!closed_) ClearBoard();
}

void Game::Demo() {
    if (task_running_) {
        Ask(Command::kDemo);
        return;
    }
    if (!closed_) RunTask([this] { PlayDemo(); });
}

void Game::Close() {
    closed_ = true;
    stop_requested_ = true;
    pending_ = Command::kNothing;
}

void Game::PressAt(int x, int y) {
    if (HasFive(state_.Board, BLACK) || HasFive(state_.Board, WHITE)) return;
    // A running task (the computer's move or the demo) keeps the board to itself.
    if (!can_play_ || task_running_ || closed_) return;
    if (!IsPlayable(x, y)) return;
    if (state_.Board[x][y] != EMPTY) {
        view_.SetStatusText(kMessagePanel, "Can't put chess here!");
        return;
    }
    PlaceStone(x, y, BLACK);
    view_.SetStatusText(kMessagePanel, "");
    view_.RepaintNow();
    if (HasFive(state_.Board, BLACK)) {
        view_.SetResultText("贏");
        return;
    }
    RunTask([this] { ComputerMove(); });
}

void Game::ClearBoard() {
    view_.DrawEmptyBoard();
    state_.Board.Reset();
    for (int panel = 0; panel <= 5; ++panel)
        view_.SetStatusText(panel, "");
    view_.SetResultText("");
    view_.MoveMarker(kCentre, kCentre);
}

void Game::ComputerMove() {
    state_.NodeCount = 0;
    can_play_ = false;
    const TSearchResult r = Search(WHITE);
    if (!stop_requested_ && IsPlayable(r.X, r.Y) && state_.Board[r.X][r.Y] == EMPTY) {
        PlaceStone(r.X, r.Y, WHITE);
    }
    can_play_ = true;
    // A stopped move places nothing and says nothing: what stopped it comes next.
    if (stop_requested_) return;
    if (HasFive(state_.Board, WHITE)) {
        view_.SetResultText("輸");
    } else if (BoardFull()) {
        view_.SetResultText("和");
    }
    view_.ShowBoardInDebugGrid(state_.Board);
}

void Game::PlayDemo() {
    // The demo always starts on a cleared board, so that its opening stone has a free point.
    ClearBoard();
    can_play_ = false;
    state_.NodeCount = 0;
    view_.DrawStone(kDemoOpening, kDemoOpening, kStoneRadius, BLACK);
    state_.Board[kDemoOpening][kDemoOpening] = BLACK;

    int half_moves = 0;
    bool stopped = false;
    while (!HasFive(state_.Board, WHITE) && !HasFive(state_.Board, BLACK) &&
           half_moves < kPointCount) {
        if (!HalfMove(WHITE, half_moves)) {
            stopped = true;
            break;
        }
        if (HasFive(state_.Board, WHITE)) break;
        if (!HalfMove(BLACK, half_moves) || !LetEventsIn()) {
            stopped = true;
            break;
        }
    }
    can_play_ = true;
    if (!stopped && half_moves >= kPointCount) view_.SetResultText("和");
}

bool Game::HalfMove(int side, int& half_moves) {
    const TSearchResult r = Search(side);
    ++half_moves;
    if (stop_requested_) return false;
    if (IsPlayable(r.X, r.Y) && state_.Board[r.X][r.Y] == EMPTY) {
        view_.HoldLastStone([this] { return stop_requested_; });
        if (stop_requested_) return false;
        PlaceStone(r.X, r.Y, side);
    }
    if (HasFive(state_.Board, side)) view_.SetResultText(side == WHITE ? "白棋贏" : "黑棋贏");
    view_.RepaintNow();
    view_.ShowBoardInDebugGrid(state_.Board);
    return true;
}

TSearchResult Game::Search(int side) {
    // The level is read when a search starts and holds until it ends: a level chosen meanwhile
    // must not let events in from a deeper call, where trial stones stand on the board.
    state_.SearchDepth = search_depth_;
    state_.search_abandoned = false;
    return SearchMove(state_, side, state_.SearchDepth);
}

void Game::PlaceStone(int x, int y, int side) {
    view_.DrawStone(x, y, kStoneRadius, side);
    state_.Board[x][y] = side;
    view_.MoveMarker(x, y);
}

bool Game::BoardFull() const {
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (state_.Board[x][y] == EMPTY) return false;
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
