#pragma once

#include <functional>
#include <string>

#include "board/board.h"

namespace menrak {

// What the game tells whatever shows it, and the little it asks of it. The main window draws
// and paints; a view that does nothing lets the very same game run in the headless engine and
// in tests.
class GameView {
  public:
    virtual ~GameView() = default;

    // The board is empty.
    virtual void BoardCleared() = 0;
    // A stone of side (BLACK or WHITE) was placed on point (x, y).
    virtual void StonePlaced(int x, int y, int side) = 0;
    // The last-move marker is on point (x, y).
    virtual void MarkerMoved(int x, int y) = 0;
    // The large result text ("贏", "輸", ...); empty clears it.
    virtual void ResultChanged(const std::string& text) = 0;
    // Status panel 0..5 says text: 3 and 4 the progress of a search, 5 a message.
    virtual void StatusChanged(int panel, const std::string& text) = 0;
    // Level 4 (or a hint) started thinking on a thread of its own, or ended.
    virtual void ThinkingStarted() {}
    virtual void ThinkingEnded() {}
    // The hint: black's best point.
    virtual void HintFound(int /*x*/, int /*y*/) {}

    // Paints what is pending at once, before a long task goes on.
    virtual void RepaintNow() = 0;
    // Lets pending events run: paints, presses, menu commands, sockets.
    virtual void LetEventsIn() = 0;
    // The demo is about to place its next stone. A window keeps the last stone on show alone
    // for a moment first, so that a person can follow the game, letting events in meanwhile
    // until stop_asked() turns true; a view that shows nothing returns at once.
    virtual void HoldLastStone(const std::function<bool()>& stop_asked) = 0;
    // Copies the playable points into the debug grid.
    virtual void ShowBoardInDebugGrid(const BoardGrid& board) = 0;
    // Runs task later on the game's thread; called from Level 4's thread. A view without an
    // event loop drops it, and so never sees Level 4 answer.
    virtual void Post(std::function<void()> task) = 0;
};

// Shows nothing and lets nothing in.
class NullView : public GameView {
  public:
    void BoardCleared() override {}
    void StonePlaced(int, int, int) override {}
    void MarkerMoved(int, int) override {}
    void ResultChanged(const std::string&) override {}
    void StatusChanged(int, const std::string&) override {}
    void RepaintNow() override {}
    void LetEventsIn() override {}
    void HoldLastStone(const std::function<bool()>&) override {}
    void ShowBoardInDebugGrid(const BoardGrid&) override {}
    void Post(std::function<void()>) override {}
};

}  // namespace menrak
