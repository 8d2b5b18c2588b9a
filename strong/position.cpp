#include "strong/position.h"

#include <algorithm>

namespace menrak::strong {

namespace {

// A fixed sequence of well-mixed numbers (splitmix64), so that keys are the same in every run.
struct ZobristKeys {
    std::array<std::array<std::uint64_t, kCellCount>, 2> of_side;

    ZobristKeys() {
        std::uint64_t state = 0x6d656e72616b3431ULL;
        for (auto& side : of_side) {
            for (auto& key : side) {
                state += 0x9e3779b97f4a7c15ULL;
                std::uint64_t z = state;
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
                z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
                key = z ^ (z >> 31);
            }
        }
    }
};

const ZobristKeys& Keys() {
    static const ZobristKeys keys;
    return keys;
}

// How far the "near" area reaches from a stone on either axis.
constexpr int kNearReach = 2;

}  // namespace

const std::array<int, kPointCount>& PlayableCells() {
    static const std::array<int, kPointCount> cells = [] {
        std::array<int, kPointCount> all{};
        int i = 0;
        for (int x = kFirstPoint; x <= kLastPoint; ++x) {
            for (int y = kFirstPoint; y <= kLastPoint; ++y)
                all[i++] = CellOf(x, y);
        }
        return all;
    }();
    return cells;
}

std::uint64_t StoneKey(int cell, int side) {
    return Keys().of_side[side - 1][cell];
}

Position::Position() {
    history_.reserve(kPointCount);
    areas_.reserve(kPointCount + 1);
    areas_.push_back(NearArea{});
    for (int cell = 0; cell < kCellCount; ++cell) {
        cells_[cell] = IsPlayable(XOf(cell), YOf(cell)) ? kEmptyCode : kWallCode;
        near_[cell] = 0;
        line_keys_[cell] = {};
        line_shapes_[cell] = {};  // kNone on every line for both sides
        for (int side = 0; side < 2; ++side) {
            points_[cell][side] = PointShapes{};
            points_[cell][side].count[static_cast<int>(Shape::kNone)] = kLineCount;
            values_[cell][side] = 0;
        }
    }
    // Only the keys of playable cells are read. Their cells within four steps lie inside the
    // grid (its margin is four cells wide), so no step wraps round to another column.
    for (const int cell : PlayableCells()) {
        for (int line = 0; line < kLineCount; ++line) {
            std::uint16_t key = 0;
            for (int step = -4; step <= 4; ++step) {
                if (step == 0) continue;
                const int code = cells_[cell + step * kLineStep[line]];
                key |= static_cast<std::uint16_t>(code << (2 * DigitOfStep(step)));
            }
            SetKey(cell, line, key);
        }
    }
}

void Position::Load(const BoardGrid& board, int side) {
    while (!history_.empty())
        Undo();
    // The history's order matters to nothing but Undo.
    for (const int cell : PlayableCells()) {
        const int stone = board[XOf(cell)][YOf(cell)];
        if (stone != BLACK && stone != WHITE) continue;
        side_to_move_ = stone;
        Play(cell);
    }
    side_to_move_ = side;
}

void Position::ChangeKeys(int cell, int side, int sign) {
    for (int line = 0; line < kLineCount; ++line) {
        const int step_size = kLineStep[line];
        for (int step = 1; step <= 4; ++step) {
            // The cell after `cell` sees it at step -step, the cell before at +step.
            const int delta_after = side << (2 * DigitOfStep(-step));
            const int delta_before = side << (2 * DigitOfStep(step));
            const int after = cell + step * step_size;
            const int before = cell - step * step_size;
            SetKey(after, line,
                   static_cast<std::uint16_t>(line_keys_[after][line] + sign * delta_after));
            SetKey(before, line,
                   static_cast<std::uint16_t>(line_keys_[before][line] + sign * delta_before));
        }
    }
}

void Position::SetKey(int cell, int line, std::uint16_t key) {
    line_keys_[cell][line] = key;
    // Keys of cells off the board are never read, and may not be valid keys.
    if (cells_[cell] == kWallCode) return;
    const std::uint8_t old_shapes = line_shapes_[cell][line];
    const std::uint8_t shapes = both_shapes_[key];
    if (shapes == old_shapes) return;
    line_shapes_[cell][line] = shapes;
    for (int side = 0; side < 2; ++side) {
        const int before = (old_shapes >> (4 * side)) & 15;
        const int now = (shapes >> (4 * side)) & 15;
        if (before == now) continue;
        PointShapes& point = points_[cell][side];
        --point.count[before];
        ++point.count[now];
        values_[cell][side] = PointValue(point);
    }
}

void Position::ChangeNear(int cell, int sign) {
    for (int dx = -kNearReach; dx <= kNearReach; ++dx) {
        for (int dy = -kNearReach; dy <= kNearReach; ++dy)
            near_[cell + dx * kGridSize + dy] += sign;
    }
}

void Position::Play(int cell) {
    assert(cells_[cell] == kEmptyCode);
    const int side = side_to_move_;
    cells_[cell] = static_cast<std::uint8_t>(side);
    ChangeKeys(cell, side, 1);
    ChangeNear(cell, 1);
    hash_ ^= StoneKey(cell, side);
    history_.push_back(cell);
    NearArea area = areas_.back();
    const int x = XOf(cell);
    const int y = YOf(cell);
    const bool first = history_.size() == 1;
    area.first_x = std::max(kFirstPoint, std::min(first ? x : area.first_x, x - kNearReach));
    area.last_x = std::min(kLastPoint, std::max(first ? x : area.last_x, x + kNearReach));
    area.first_y = std::max(kFirstPoint, std::min(first ? y : area.first_y, y - kNearReach));
    area.last_y = std::min(kLastPoint, std::max(first ? y : area.last_y, y + kNearReach));
    areas_.push_back(area);
    side_to_move_ = Opponent(side);
}

void Position::Undo() {
    assert(!history_.empty());
    const int cell = history_.back();
    history_.pop_back();
    areas_.pop_back();
    const int side = cells_[cell];
    assert(side == BLACK || side == WHITE);
    cells_[cell] = kEmptyCode;
    ChangeKeys(cell, side, -1);
    ChangeNear(cell, -1);
    hash_ ^= StoneKey(cell, side);
    side_to_move_ = side;
}

}  // namespace menrak::strong
