#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "ai/search_context.h"
#include "game/game_view.h"
#include "player/levels.h"
#include "player/player.h"
#include "player/worker.h"

namespace menrak {

// One game against the computer, or the computer against itself, told through a view. The game
// asks its players for moves through one request and result (player/).
//
// Levels 1 to 3 search on the game's own thread and let events in while they run, as does the
// demo at those levels. The rule that keeps them sound: a press on the board during such a task
// is ignored; a new game, a demo or a take back asked for during a task stops the task at its
// next event point and is carried out once the task has unwound, as if nothing had been
// running; a level change only sets the level of the next search.
//
// Level 4 (and the hint) thinks on a thread of its own, on a copy of the board, and its answer
// comes back to the game's thread through the view. Meanwhile presses on the board are turned
// away; a new game, a demo, a take back, a level change or closing stop the search at once and
// drop its answer, so that it never lands on a board it was not asked about.
class Game {
  public:
    explicit Game(GameView& view);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The window has been created: an empty board, the random source seeded, Level 1, and the
    // person may move.
    void Start(std::uint32_t seed);

    // A new game: clears the board, the texts and the take-back record and centres the marker.
    // During a task it is carried out once the task has stopped.
    void InitBoard();

    // The person chose point (x, y) to play: by a press on the board picture, or from the
    // keyboard. A point outside 4..22 on either axis lies beside the board and places nothing.
    void PressAt(int x, int y);

    // The computer plays both sides from the opening stone until a five or a full board. During
    // a task it is carried out once the task has stopped.
    void Demo();

    // Takes back the computer's last answer and the person's stone before it (only the person's
    // stone when the computer has not answered it: after the person won, or while it thinks),
    // shows the board afresh and lets the person play on. Not during or after a demo.
    void TakeBack();

    // Asks Level 4 for black's best point, within the think time, and tells the view; places
    // nothing. Only when the person could play.
    void Hint();

    // Levels 1, 2 and 3 search at depths 2, 3 and 4, Level 4 is the strong search. A search of
    // levels 1 to 3 already running keeps its depth; a Level 4 search is stopped and its move
    // asked again at the new level (a Level 4 demo goes on at the new level).
    void SetLevel(int level);
    // The exact search at depth: the levels 1 to 3, and any other depth for the engine's demo.
    void SetSearchDepth(int depth);
    // How long Level 4 thinks about a move or a hint: one second unless a test says otherwise.
    void SetThinkTime(std::chrono::milliseconds time) { think_time_ = time; }

    // The view is going away: a running task stops at its next event point, a Level 4 search
    // is stopped and waited for, nothing asked for is carried out, and the game does nothing
    // more.
    void Close();

    int Level() const { return level_; }
    int SearchDepth() const { return search_depth_; }
    bool CanPlay() const { return can_play_ && thought_ == Thought::kNothing; }
    bool TaskRunning() const { return task_running_; }
    // Level 4 thinks about a move, a demo stone or a hint.
    bool Thinking() const { return thought_ != Thought::kNothing; }
    const BoardGrid& Board() const { return board_; }
    // For tests that set up a position: stones set here are not in the take-back record.
    BoardGrid& board() { return board_; }
    // The exact search's random source and counters: NodeCount is set to 0 by each computer
    // move and each demo.
    SearchContext& state() { return players_.exact().context(); }

  private:
    enum class Command { kNothing, kNewGame, kDemo, kTakeBack };
    enum class Thought { kNothing, kMove, kDemo, kHint };
    struct Move {
        int x, y, side;
    };

    void ClearBoard();
    void ComputerMove();
    // Ends a computer move at any level: its stone, if any, and the result it brings.
    void FinishComputerMove(const player::Result& result);
    void PlayDemo();
    // The demo from side's half move on: here while the level is 1 to 3, on Level 4's thread
    // from the first half move at Level 4.
    void RunDemoFrom(int side);
    // One search and stone of the demo; false once the demo must stop.
    bool HalfMove(int side);
    // Places the demo's stone of side, if result has one; true when the demo is over.
    bool PlaceDemoStone(int side, const player::Result& result);
    player::Result Search(int side);
    // Starts Level 4 on side's move; its answer comes to Answer.
    void Think(Thought thought, int side);
    void Answer(const player::Result& result);
    void ShowProgress(const player::Progress& progress);
    // Stops Level 4 and drops its answer.
    void StopThinking();
    void TakeBackNow();
    // Places the stone, records it and moves the marker to it.
    void PlaceStone(int x, int y, int side);
    bool BoardFull() const;
    // Runs events; false when the running task must stop.
    bool LetEventsIn();
    void Ask(Command command);
    template <typename Task>
    void RunTask(Task task);

    GameView& view_;
    player::LevelPlayers players_;
    // Destroyed before the players: it waits for Level 4's thread.
    player::Worker worker_;
    BoardGrid board_;
    // The stones of the person's game in their order, for take back.
    std::vector<Move> moves_;
    bool demo_board_ = false;  // the board is the demo's
    int level_ = 1;
    int search_depth_ = 2;
    std::chrono::milliseconds think_time_{1000};
    // The positions of the searches of this move or demo that have ended, shown with the
    // running search's own.
    std::int64_t nodes_shown_ = 0;
    int demo_half_moves_ = 0;
    int demo_side_ = WHITE;  // to move next in a Level 4 demo
    Thought thought_ = Thought::kNothing;
    // Counts Level 4 searches started and dropped: an answer carries the number of its search
    // and is dropped unless that is still the latest.
    std::uint64_t ticket_ = 0;
    bool can_play_ = true;
    bool task_running_ = false;
    bool stop_requested_ = false;
    bool closed_ = false;
    Command pending_ = Command::kNothing;
};

}  // namespace menrak
