#pragma once

#include <functional>
#include <string>

#include "board/board.h"

namespace menrak {

// What the game asks of whatever shows it. The main window draws and paints; a view that does
// nothing lets the very same game run in the headless engine and in tests.
class GameView {
  public:
    virtual ~GameView() = default;

    // The empty board: grey, the black grid and the nine star points.
    virtual void DrawEmptyBoard() = 0;
    // A filled disk of the given radius centred on point (x, y): black for BLACK, white for any
    // other side.
    virtual void DrawStone(int x, int y, int radius, int side) = 0;
    // The last-move marker goes to point (x, y).
    virtual void MoveMarker(int x, int y) = 0;
    // The large result text ("贏", "輸", ...); empty clears it.
    virtual void SetResultText(const std::string& text) = 0;
    // Status panel 0..5.
    virtual void SetStatusText(int panel, const std::string& text) = 0;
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
};

// Shows nothing and lets nothing in.
class NullView : public GameView {
  public:
    void DrawEmptyBoard() override {}
    void DrawStone(int, int, int, int) override {}
    void MoveMarker(int, int) override {}
    void SetResultText(const std::string&) override {}
    void SetStatusText(int, const std::string&) override {}
    void RepaintNow() override {}
    void LetEventsIn() override {}
    void HoldLastStone(const std::function<bool()>&) override {}
    void ShowBoardInDebugGrid(const BoardGrid&) override {}
};

}  // namespace menrak
