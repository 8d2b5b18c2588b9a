#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "board/board.h"
#include "strong/line_shape.h"
#include "strong/point_shapes.h"

// The board as the strong search keeps it: cells in one flat array, a line key for every cell and
// direction kept up to date on each stone, a Zobrist key of the whole position, and the count of
// stones near each point, which says where moves are worth trying.

namespace menrak::strong {

// Cell (x, y) of the 27 x 27 grid of BoardGrid, the same x and y.
constexpr int kCellCount = kGridSize * kGridSize;
constexpr int CellOf(int x, int y) {
    return x * kGridSize + y;
}
constexpr int XOf(int cell) {
    return cell / kGridSize;
}
constexpr int YOf(int cell) {
    return cell % kGridSize;
}

// The four lines through a point as steps of the flat index: east, south, south-east, north-east.
constexpr int kLineCount = 4;
constexpr std::array<int, kLineCount> kLineStep = {kGridSize, 1, kGridSize + 1, kGridSize - 1};

// Every playable cell, in the order x outer, y inner.
const std::array<int, kPointCount>& PlayableCells();

// The smallest rectangle of the grid that holds every point near a stone (within two steps on
// either axis), clipped to the board; empty (first > last) on an empty board.
struct NearArea {
    int first_x = kFirstPoint;
    int last_x = kFirstPoint - 1;
    int first_y = kFirstPoint;
    int last_y = kFirstPoint - 1;
};

class Position {
  public:
    Position();

    // The stones of board with side (BLACK or WHITE) to move.
    void Load(const BoardGrid& board, int side);

    // kEmptyCode, BLACK, WHITE or (beyond the board) kWallCode.
    int at(int cell) const { return cells_[cell]; }
    int side_to_move() const { return side_to_move_; }
    int stone_count() const { return static_cast<int>(history_.size()); }
    // The Zobrist key of the stones and the side to move.
    std::uint64_t hash() const { return side_to_move_ == WHITE ? hash_ ^ kWhiteToMoveKey : hash_; }
    // Whether a stone lies within two steps of cell on either axis.
    bool IsNearStones(int cell) const { return near_[cell] > 0; }
    const NearArea& near_area() const { return areas_.back(); }
    // The last stone placed, or -1.
    int last_move() const { return history_.empty() ? -1 : history_.back(); }

    // The shape a stone of side on the empty cell makes on line.
    Shape ShapeAt(int cell, int side, int line) const {
        return static_cast<Shape>((line_shapes_[cell][line] >> (4 * (side - 1))) & 15);
    }

    // The four lines' shapes at the empty cell for side together, and their PointValue.
    const PointShapes& ShapesAt(int cell, int side) const { return points_[cell][side - 1]; }
    int ValueAt(int cell, int side) const { return values_[cell][side - 1]; }

    // Puts a stone of the side to move on the empty playable cell; the other side moves next.
    void Play(int cell);
    // Takes back the last stone.
    void Undo();

  private:
    static constexpr std::uint64_t kWhiteToMoveKey = 0x2545f4914f6cdd1dULL;

    // Adds (sign 1) or takes away (sign -1) a stone of side on cell from the line keys around it.
    void ChangeKeys(int cell, int side, int sign);
    void ChangeNear(int cell, int sign);
    void SetKey(int cell, int line, std::uint16_t key);

    std::array<std::uint8_t, kCellCount> cells_;
    // line_keys_[c][l]: the line key of the eight cells around c on line l (see line_shape.h).
    std::array<std::array<std::uint16_t, kLineCount>, kCellCount> line_keys_;
    // line_shapes_[c][l]: LineShape of that key for BLACK in the low four bits, for WHITE in the
    // high four, looked up again whenever the key changes.
    std::array<std::array<std::uint8_t, kLineCount>, kCellCount> line_shapes_;
    // points_[c][side - 1]: the counts of line_shapes_[c] for side, and values_ their
    // PointValue, changed with them.
    std::array<std::array<PointShapes, 2>, kCellCount> points_;
    std::array<std::array<int, 2>, kCellCount> values_;
    std::array<std::uint8_t, kCellCount> near_;
    std::vector<int> history_;
    // The near area before each stone of history_ and now: areas_.back() is the current one.
    std::vector<NearArea> areas_;
    std::uint64_t hash_ = 0;
    const std::uint8_t* both_shapes_ = BothLineShapes();
    int side_to_move_ = BLACK;
};

// The Zobrist key of a stone of side on cell.
std::uint64_t StoneKey(int cell, int side);

// A trial stone, taken back when the scope ends.
class TrialMove {
  public:
    TrialMove(Position& position, int cell) : position_(position) { position_.Play(cell); }
    ~TrialMove() { position_.Undo(); }
    TrialMove(const TrialMove&) = delete;
    TrialMove& operator=(const TrialMove&) = delete;

  private:
    Position& position_;
};

}  // namespace menrak::strong
