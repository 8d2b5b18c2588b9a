#pragma once

#include <functional>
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
        int x, y, radius, side;
        bool operator==(const Stone&) const = default;
    };

    void DrawEmptyBoard() override {
        ++empty_boards;
        stones.clear();
    }
    void DrawStone(int x, int y, int radius, int side) override {
        stones.push_back({x, y, radius, side});
    }
    void MoveMarker(int x, int y) override {
        marker_x = x;
        marker_y = y;
    }
    void SetResultText(const std::string& text) override { result = text; }
    void SetStatusText(int panel, const std::string& text) override { status[panel] = text; }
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
};

}  // namespace menrak
