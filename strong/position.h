#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "strong/combination.h"
#include "strong/game_setup.h"
#include "strong/line_shape.h"
#include "strong/point_lookup.h"
#include "strong/point_shapes.h"

// The board as the strong search keeps it: cells in one flat array, a line key for every cell and
// direction kept up to date on each stone, a Zobrist key of the whole position, and the count of
// stones near each point, which says where moves are worth trying.

namespace menrak::strong {

// The cells: the largest board with kMargin cells of wall on every side, column by column. Every
// board lies at the top left; the cells right of and below a smaller one are wall too. Any key
// reads inside the array and no step along a line wraps round to another column.
constexpr int kMargin = kMaxReach;
constexpr int kStride = kMaxBoardSize + 2 * kMargin;
constexpr int kCellCount = kStride * kStride;
constexpr int kMaxPointCount = kMaxBoardSize * kMaxBoardSize;

// Cell of point (x, y) of the board, x the column from 0.
constexpr int CellOf(int x, int y) {
    return (x + kMargin) * kStride + y + kMargin;
}
constexpr int XOf(int cell) {
    return cell / kStride - kMargin;
}
constexpr int YOf(int cell) {
    return cell % kStride - kMargin;
}

// The four lines through a point as steps of the flat index: east, south, south-east, north-east.
constexpr int kLineCount = 4;
constexpr std::array<int, kLineCount> kLineStep = {kStride, 1, kStride + 1, kStride - 1};

// The smallest rectangle of the board that holds every point near a stone (within two steps on
// either axis); empty (first > last) on an empty board.
struct NearArea {
    int first_x = 0;
    int last_x = -1;
    int first_y = 0;
    int last_y = -1;
};

class Position {
  public:
    // An empty board of setup, which must be supported (IsSupported).
    explicit Position(const GameSetup& setup = GameSetup{});

    // The stones of a 19 x 19 board with side (BLACK or WHITE) to move; the setup must be 19 x 19.
    void Load(const BoardGrid& board, int side);
    // The stones, each on its own point of the board, with side to move.
    void Load(std::span<const Stone> stones, int side);

    const GameSetup& setup() const { return setup_; }
    Rule rule() const { return setup_.rule; }
    // Every point of the board, in the order x outer, y inner.
    std::span<const int> playable_cells() const { return {playable_.data(), playable_count_}; }

    // kEmptyCode, BLACK, WHITE or (beyond the board) kWallCode.
    int at(int cell) const { return cells_[cell]; }
    int side_to_move() const { return side_to_move_; }
    int stone_count() const { return stone_count_; }
    // The Zobrist key of the stones and the side to move.
    std::uint64_t hash() const { return side_to_move_ == WHITE ? hash_ ^ kWhiteToMoveKey : hash_; }
    // Whether a stone lies within two steps of cell on either axis.
    bool IsNearStones(int cell) const { return near_[cell] > 0; }
    const NearArea& near_area() const { return areas_[stone_count_]; }
    // The last stone placed, or -1.
    int last_move() const { return stone_count_ == 0 ? -1 : history_[stone_count_ - 1]; }

    // The line key of the cells around cell on line (see line_shape.h), reaching KeyReach.
    std::uint32_t line_key(int cell, int line) const { return line_keys_[cell][line]; }

    // The shape a stone of side on the empty cell makes on line.
    Shape ShapeAt(int cell, int side, int line) const {
        return static_cast<Shape>((line_shapes_[cell][line] >> (4 * (side - 1))) &
                                  (kForbiddingBit - 1));
    }

    // The four lines' shapes at the empty cell for side together, and their PointValue.
    const PointShapes& ShapesAt(int cell, int side) const { return points_[cell][side - 1]; }
    int ValueAt(int cell, int side) const { return values_[cell][side - 1]; }
    // What a stone of side on cell makes on its lines together; kept for every cell, stones
    // included (their code is what the lines would give if the cell were empty).
    Combination CombinationAt(int cell, int side) const { return combinations_[cell][side - 1]; }
    // How many empty points of the board have code combination for side.
    int CombinationCount(int side, Combination combination) const {
        return combination_counts_[side - 1][static_cast<int>(combination)];
    }
    // The strongest code of side's empty points, kMaybeForbidden left out; kNothing for none.
    Combination BestCombination(int side) const {
        const auto& counts = combination_counts_[side - 1];
        int code = static_cast<int>(Combination::kFive);
        while (code > 0 && counts[code] == 0)
            --code;
        return static_cast<Combination>(code);
    }

    // Puts a stone of the side to move on the empty playable cell; the other side moves next.
    void Play(int cell);
    // Takes back the last stone.
    void Undo();

    // Recomputes everything kept from the cells and the history: "" when all of it agrees, else
    // what disagrees first and where. For tests and builds with assertions: it costs as much as
    // a few hundred stones.
    std::string Check() const;
    // Builds with assertions on Check every position of this thread after every stones-th stone
    // placed or taken, and stop with its report at the first that fails; 0, the default, never.
    // Builds without assertions check nothing.
    static void CheckEvery(int stones);

  private:
    friend struct PositionTestAccess;  // the tests break what is kept to see Check name it

    static constexpr std::uint64_t kWhiteToMoveKey = 0x2545f4914f6cdd1dULL;

    // Adds (sign 1) or takes away (sign -1) a stone of side on cell from the line keys around it.
    void ChangeKeys(int cell, int side, int sign);
    // The same for keys reaching kReach cells each way: the loops unrolled.
    template <int kReach>
    void ChangeKeysWithin(int cell, int side, int sign);
    void ChangeNear(int cell, int sign);
    // Counts (sign 1) or stops counting (sign -1) the codes of cell among the empty points.
    void CountCombinations(int cell, int sign);
    void SetKey(int cell, int line, std::uint32_t key);
    // The key of cell on line read from the cells.
    std::uint32_t KeyFromCells(int cell, int line) const;
    void CheckIfDue() const;

    GameSetup setup_;
    int reach_ = 4;
    std::array<int, kMaxPointCount> playable_{};
    std::size_t playable_count_ = 0;
    std::array<std::uint8_t, kCellCount> cells_;
    // line_keys_[c][l]: the line key of the cells around c on line l (see line_shape.h).
    std::array<std::array<std::uint32_t, kLineCount>, kCellCount> line_keys_;
    // line_shapes_[c][l]: the rule's BothLineShapes of that key, black's in the low four bits and
    // white's in the high four, looked up again whenever the key changes.
    std::array<std::array<std::uint8_t, kLineCount>, kCellCount> line_shapes_;
    // points_[c][side - 1]: the counts of line_shapes_[c] for side, and values_ their
    // PointValue, changed with them.
    std::array<std::array<PointShapes, 2>, kCellCount> points_;
    std::array<std::array<int, 2>, kCellCount> values_;
    // combinations_[c][side - 1]: the code of points_[c][side - 1]; combination_counts_ counts
    // the codes of the empty playable cells.
    std::array<std::array<Combination, 2>, kCellCount> combinations_;
    std::array<std::array<int, kCombinationCount>, 2> combination_counts_{};
    std::array<std::uint8_t, kCellCount> near_;
    // The stones in the order placed, the first stone_count_ of history_, and the near area
    // before each of them and now: areas_[stone_count_] is the current one.
    std::array<int, kMaxPointCount> history_{};
    std::array<NearArea, kMaxPointCount + 1> areas_{};
    int stone_count_ = 0;
    std::uint64_t hash_ = 0;
    const std::uint8_t* both_shapes_;
    const PointLookup* point_lookup_;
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
