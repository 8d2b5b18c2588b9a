#pragma once

#include <cstdint>

#include "ai/search.h"
#include "ai/search_context.h"
#include "game/game_view.h"

namespace menrak {

// One game against the computer, or the computer against itself, told through a view.
//
// Two tasks are long and let events in while they run: the computer's move and the demo. The
// rule that keeps them sound: a press on the board during a task is ignored; a new game or a
// demo asked for during a task stops the task at its next event point and is carried out once
// the task has unwound, as if nothing had been running; a level change only sets the depth of
// the next search. So nothing ever sees the search's trial stones, no stone lands on an
// occupied point, and every stone on the board is also in the picture.
class Game {
  public:
    explicit Game(GameView& view);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The window has been created: an empty board, the random source seeded, Level 1, and the
    // person may move.
    void Start(std::uint32_t seed);

    // A new game: draws the empty board, resets the board, clears the texts and centres the
    // marker. During a task it is carried out once the task has stopped.
    void InitBoard();

    // The person chose point (x, y) to play: by a press on the board picture, or from the
    // keyboard. A point outside 4..22 on either axis lies beside the board and places nothing.
    void PressAt(int x, int y);

    // The computer plays both sides from the opening stone until a five or a full board. During
    // a task it is carried out once the task has stopped.
    void Demo();

    // Levels 1, 2 and 3 search at depths 2, 3 and 4; a search already running keeps its depth.
    void SetLevel(int level) { SetSearchDepth(level + 1); }
    void SetSearchDepth(int depth) { search_depth_ = depth; }

    // The view is going away: a running task stops at its next event point, nothing asked for
    // is carried out, and the game does nothing more.
    void Close();

    int SearchDepth() const { return search_depth_; }
    bool CanPlay() const { return can_play_; }
    bool TaskRunning() const { return task_running_; }
    const BoardGrid& Board() const { return state_.Board; }
    SearchContext& state() { return state_; }

  private:
    enum class Command { kNothing, kNewGame, kDemo };

    void ClearBoard();
    void ComputerMove();
    void PlayDemo();
    // One search and stone of the demo; false once the demo must stop.
    bool HalfMove(int side, int& half_moves);
    TSearchResult Search(int side);
    // Draws the stone, records it and moves the marker to it.
    void PlaceStone(int x, int y, int side);
    bool BoardFull() const;
    // Runs events; false when the running task must stop.
    bool LetEventsIn();
    void Ask(Command command);
    template <typename Task>
    void RunTask(Task task);

    GameView& view_;
    SearchContext state_;
    int search_depth_ = 2;
    bool can_play_ = true;
    bool task_running_ = false;
    bool stop_requested_ = false;
    bool closed_ = false;
    Command pending_ = Command::kNothing;
};

}  // namespace menrak
