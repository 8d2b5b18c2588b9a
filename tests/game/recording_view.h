#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "board/board.h"
#include "game/game_view.h"

namespace menrak {

// A view that remembers what it was asked to show, and runs a test's own code each time the game
// lets events in: that is where presses and commands reach a running task.
class RecordingView : public GameView {
  public:
    struct Stone {
        int x, y, side;
        bool operator==(const Stone&) const = default;
    };

    void BoardCleared() override {
        ++empty_boards;
        stones.clear();
    }
    void StonePlaced(int x, int y, int side) override { stones.push_back({x, y, side}); }
    void MarkerMoved(int x, int y) override {
        marker_x = x;
        marker_y = y;
    }
    void ResultChanged(const std::string& text) override { result = text; }
    void StatusChanged(int panel, const std::string& text) override { status[panel] = text; }
    void ThinkingStarted() override { ++thinking_started; }
    void ThinkingEnded() override { ++thinking_ended; }
    void HintFound(int x, int y) override {
        hint_x = x;
        hint_y = y;
    }
    void RepaintNow() override { ++repaints; }
    void LetEventsIn() override {
        ++events_let_in;
        if (on_events) on_events(events_let_in);
    }
    void HoldLastStone(const std::function<bool()>& stop_asked) override {
        ++holds;
        if (on_hold) on_hold(holds);
        stopped_while_held += stop_asked();
    }
    void ShowBoardInDebugGrid(const BoardGrid& board) override {
        ++debug_grid_shows;
        debug_grid = board;
    }
    // Called on Level 4's thread: the task waits in the queue for RunPosted.
    void Post(std::function<void()> task) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(std::move(task));
        posted_ready_.notify_all();
    }
    // Waits until a task has been posted, for at most timeout, and runs every task posted so
    // far on this thread; false when none came.
    bool RunPosted(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        std::vector<std::function<void()>> tasks;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!posted_ready_.wait_for(lock, timeout, [this] { return !posted_.empty(); })) {
                return false;
            }
            tasks.swap(posted_);
        }
        for (auto& task : tasks)
            task();
        return true;
    }

    // The stones drawn since the last empty board, star points left out.
    std::vector<Stone> stones;
    int empty_boards = 0;
    int marker_x = 0;
    int marker_y = 0;
    std::string result;
    std::string status[6];
    int repaints = 0;
    int events_let_in = 0;
    int debug_grid_shows = 0;
    BoardGrid debug_grid;
    // Called with the running count of times events were let in.
    std::function<void(int)> on_events;
    // How often the demo held its last stone before the next, how often a stop had been asked
    // for by the end of a hold, and a test's own code run at each hold with the running count.
    int holds = 0;
    int stopped_while_held = 0;
    std::function<void(int)> on_hold;
    int thinking_started = 0;
    int thinking_ended = 0;
    int hint_x = 0;
    int hint_y = 0;

  private:
    std::mutex mutex_;
    std::condition_variable posted_ready_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace menrak
