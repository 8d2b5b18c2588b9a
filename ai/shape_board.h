#pragma once

#include <array>
#include <cstdint>

#include "ai/line_patterns.h"
#include "ai/point_set.h"
#include "ai/score_class.h"
#include "board/board.h"

namespace menrak {

// Where each point's cell lies when the 27 x 27 cells are laid out flat, x * 27 + y.
inline constexpr std::array<int, kPointCount> kGridOfPoint = [] {
    std::array<int, kPointCount> grid{};
    for (int p = 0; p < kPointCount; ++p)
        grid[p] = PointX(p) * kGridSize + PointY(p);
    return grid;
}();

// The board as the fast search sees it: for every point the line keys of its four lines and the
// shapes they give both sides, and for every side the sets of EMPTY points by what a stone there
// would make. Placing or taking a stone updates the keys of the 32 points within four steps of
// it on its four lines and moves only the points whose shapes changed, so a trial stone costs a
// few hundred operations and every question of a search node is a lookup or a bit count.
//
// What the derived state always equals, between any two calls (Verify checks all of it):
// - cells: the margin is EMPTY; a playable point holds EMPTY, BLACK or WHITE.
// - keys: for every playable point and line, the line key (line_patterns.h) of the eight cells
//   around the point on that line, as the cells stand now.
// - shapes: for every playable point, the sum over its four lines of LineShapeTable()[key]: what
//   a stone of either side there would make if the point were EMPTY, occupied or not. (Margin
//   cells get keys and shapes too, which nothing reads.)
// - the sets: Empty() holds exactly the EMPTY points and EmptyCount() is their number; for each
//   side, every EMPTY point is in exactly one InClass set, that of score_class::Of of its shapes,
//   and in the Flagged sets of the flags its shapes give; no occupied point is in any of them.
//   Each count is its set's number of points, and bit c of ClassesPresent is set exactly when
//   InClass(side, c) is not empty.
class ShapeBoard {
  public:
    // The sets kept for each side; each holds EMPTY points only.
    enum Flag {
        kFive,        // a stone there completes five
        kDoubleFour,  // two or more fours
        kFourThree,   // a four and an open three
        kThree,       // an open three or more: the score draws once for the threes
        kSingleFour,  // exactly one four: the score draws once for it
        kFlagCount
    };

    // The counts that decide a node at depth 1, for the board as it is or as it would be after
    // one more stone: how many EMPTY points, how many points carry each flag, how many are quiet
    // (class 0) and the highest class present (-1 when none), per side (index side - 1).
    struct Counts {
        int empty;
        int flagged[2][kFlagCount];
        int quiet[2];
        int top_class[2];

        bool operator==(const Counts&) const = default;
    };

    ShapeBoard();

    // Takes over every stone of board.
    void Load(const BoardGrid& board);
    // Whether every cell, margin included, holds what board holds.
    bool Matches(const BoardGrid& board) const;

    // Puts a stone of side (BLACK or WHITE) on the EMPTY point, or takes the stone off the
    // occupied point. Debug builds assert these preconditions: a stone taken off an EMPTY point
    // would shift 32 keys by a digit that is not there.
    void Place(int point, int side);
    void Take(int point);

    // Recomputes everything from the cells and tells whether the derived state equals it (see
    // above). For tests and debug checks: it costs as much as a few thousand trial stones.
    bool Verify() const;

    Counts Current() const;
    // The counts after a stone of side on the EMPTY point, worked out from the 32 points whose
    // keys it would change, without placing it: what Place then Current would give.
    Counts AfterPlacing(int point, int side) const;

    int Cell(int point) const { return cell_[kGridOfPoint[point]]; }
    // Both sides' shapes at the point (see line_patterns.h); valid for occupied points too, as
    // the shapes a stone would make if the point were EMPTY.
    std::uint32_t Shapes(int point) const { return shapes_[kGridOfPoint[point]]; }
    int ClassOf(int point, int side) const {
        return score_class::Of(shape::OfSide(Shapes(point), side));
    }

    const PointSet& Empty() const { return empty_; }
    int EmptyCount() const { return empty_count_; }
    const PointSet& Flagged(int side, Flag flag) const { return flagged_[side - 1][flag]; }
    int FlaggedCount(int side, Flag flag) const { return flagged_count_[side - 1][flag]; }
    const PointSet& InClass(int side, int c) const { return in_class_[side - 1][c]; }
    // Bit c is set when some EMPTY point is in class c for side.
    std::uint64_t ClassesPresent(int side) const { return classes_present_[side - 1]; }

  private:
    friend struct ShapeBoardTestAccess;  // the tests break the derived state to see Verify fail

    static constexpr int kGridCells = kGridSize * kGridSize;

    // Class in bits 0-5, flags from bit 8.
    static int Classify(std::uint32_t side_shapes);
    void AddDigit(int grid, int digit_sign);
    void Reclassify(int point, std::uint32_t before, std::uint32_t after);
    void Enter(int point, int side, int info);
    void Leave(int point, int side, int info);

    const std::uint32_t* table_;
    std::int8_t cell_[kGridCells];
    std::uint16_t key_[kGridCells][4];
    std::uint32_t shapes_[kGridCells];

    PointSet empty_;
    int empty_count_ = 0;
    PointSet flagged_[2][kFlagCount];
    int flagged_count_[2][kFlagCount];
    PointSet in_class_[2][score_class::kCount];
    int class_count_[2][score_class::kCount];
    std::uint64_t classes_present_[2];
};

}  // namespace menrak
