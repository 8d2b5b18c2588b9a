#pragma once

#include "board/board.h"
#include "board/rule.h"

// The game the strong search plays: the board's width and height and the rule that says what wins
// and what black may not play.

namespace menrak::strong {

constexpr int kMinBoardSize = 5;
constexpr int kMaxBoardSize = 22;

struct GameSetup {
    int width = 19;
    int height = 19;
    Rule rule = Rule::kFreestyle;

    bool operator==(const GameSetup&) const = default;
};

// Whether the strong search plays setup: both sides from kMinBoardSize to kMaxBoardSize and a
// rule it knows.
constexpr bool IsSupported(const GameSetup& setup) {
    const auto fits = [](int size) { return size >= kMinBoardSize && size <= kMaxBoardSize; };
    return fits(setup.width) && fits(setup.height) &&
           (setup.rule == Rule::kFreestyle || setup.rule == Rule::kStandard ||
            setup.rule == Rule::kRenju);
}

// A stone at (x, y), counted from 0 at the top left corner, x the column; side BLACK or WHITE.
struct Stone {
    int x = 0;
    int y = 0;
    int side = BLACK;
};

}  // namespace menrak::strong
