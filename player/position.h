#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace menrak::player {

// The rule of a game, numbered as the engine protocol numbers them: five or more in a row wins
// (free-style), exactly five wins (standard), or renju.
enum class Rule : std::uint8_t { kFreeStyle = 0, kStandard = 1, kRenju = 4 };

constexpr int kSmallestSide = 5;
constexpr int kLargestSide = 22;

// A board of width x height points, 0-based column x and row y from the top left, and the rule
// it is played by. Levels 1 to 3 and the window play 19 x 19 free-style only.
class Position {
  public:
    Position() { stones_.fill(EMPTY); }
    Position(int width, int height, Rule rule) : width_(width), height_(height), rule_(rule) {
        stones_.fill(EMPTY);
    }
    // The 19 x 19 free-style position of a grid.
    static Position FromGrid(const BoardGrid& grid);

    int width() const { return width_; }
    int height() const { return height_; }
    Rule rule() const { return rule_; }
    bool IsStandardBoard() const {
        return width_ == kPointsPerSide && height_ == kPointsPerSide && rule_ == Rule::kFreeStyle;
    }

    // EMPTY, BLACK or WHITE.
    int At(int x, int y) const { return stones_[Index(x, y)]; }
    void Set(int x, int y, int cell) { stones_[Index(x, y)] = static_cast<std::uint8_t>(cell); }
    // The grid of a 19 x 19 position (any other size has none).
    BoardGrid ToGrid() const;
    // BLACK or WHITE when that side has a row that wins by the rule (under the standard rule an
    // overline wins for neither), EMPTY when neither has.
    int Winner() const;

  private:
    int Index(int x, int y) const { return y * width_ + x; }

    int width_ = kPointsPerSide;
    int height_ = kPointsPerSide;
    Rule rule_ = Rule::kFreeStyle;
    std::array<std::uint8_t, kLargestSide * kLargestSide> stones_;
};

}  // namespace menrak::player
