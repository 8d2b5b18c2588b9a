/*
 * Keeps a board on which stones are played and taken back last first, updating what evaluation and
 * move ordering read instead of recounting it. A stone changes one digit in the line keys of the
 * cells within reach; SetKey carries each changed key on to the line's shapes, the point's counts,
 * value and code, and the board-wide counts of codes. Play and Undo run the same steps with
 * opposite signs, so whatever one adds the other must subtract. Check works the state out again
 * from the cells and reports the first difference.
 */
#include "strong/position.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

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

// How often builds with assertions on check a position whole, and the stones since the last check.
thread_local int check_every = 0;
thread_local int stones_unchecked = 0;

}  // namespace

// side must be BLACK or WHITE, as side - 1 picks the row. hash_ is the XOR of these keys alone:
// the order of the stones does not matter, the side to move is not in it, and a second XOR takes a
// stone out.
std::uint64_t StoneKey(int cell, int side) {
    return Keys().of_side[side - 1][cell];
}

// All cells get their codes before any key is built, since KeyFromCells reads the neighbours.
// SetKey only applies differences, so the shapes, counts and codes must agree with each other
// before its first call.
Position::Position(const GameSetup& setup)
    : setup_(setup),
      reach_(KeyReach(setup.rule)),
      both_shapes_(BothLineShapes(setup.rule)),
      point_lookup_(&ThePointLookup()) {
    assert(IsSupported(setup));
    for (int x = 0; x < setup.width; ++x) {
        for (int y = 0; y < setup.height; ++y)
            playable_[playable_count_++] = CellOf(x, y);
    }
    // A point's counts add up to kLineCount: they begin with each line at kNone, and SetKey takes
    // one shape out for each it puts in.
    PointShapes nothing;
    nothing.count[static_cast<int>(Shape::kNone)] = kLineCount;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int x = XOf(cell);
        const int y = YOf(cell);
        const bool inside = x >= 0 && x < setup.width && y >= 0 && y < setup.height;
        // Walls around the board let loops step up to five cells from a playable one without a
        // bounds test; the margin must be at least that wide.
        cells_[cell] = inside ? kEmptyCode : kWallCode;
        near_[cell] = 0;
        line_keys_[cell] = {};
        line_shapes_[cell] = {};  // kNone on every line for both sides
        points_[cell] = {nothing, nothing};
        values_[cell] = {0, 0};
        combinations_[cell] = {Combination::kNothing, Combination::kNothing};
    }
    for (auto& counts : combination_counts_)
        counts[static_cast<int>(Combination::kNothing)] = static_cast<int>(playable_count_);
    // Only the keys of playable cells are read.
    for (const int cell : playable_cells()) {
        for (int line = 0; line < kLineCount; ++line)
            SetKey(cell, line, KeyFromCells(cell, line));
    }
}

// Builds a key from nothing, for the constructor and for Check, while ChangeKeys adjusts the kept
// ones. cell must be on the board.
std::uint32_t Position::KeyFromCells(int cell, int line) const {
    std::uint32_t key = 0;
    for (int step = -reach_; step <= reach_; ++step) {
        if (step == 0) continue;
        const std::uint32_t code = cells_[cell + step * kLineStep[line]];
        // Black at step 1 adds 1 << 8 at digit 4, white at step -4 adds 2 at digit 0: together the
        // key 258.
        key |= code << (2 * DigitOfStep(step));
    }
    return key;
}

void Position::Load(const BoardGrid& board, int side) {
    assert(setup_.width == kPointsPerSide && setup_.height == kPointsPerSide);
    std::vector<Stone> stones;
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y) {
            const int stone = board[x + kFirstPoint][y + kFirstPoint];
            if (stone == BLACK || stone == WHITE) stones.push_back({x, y, stone});
        }
    }
    Load(stones, side);
}

// Undoing stone by stone brings all the kept counts back to the empty board's. The stones need not
// alternate in colour, but two on one cell would break Play's precondition.
void Position::Load(std::span<const Stone> stones, int side) {
    while (stone_count_ > 0)
        Undo();
    // The history's order matters to nothing but Undo.
    for (const Stone& stone : stones) {
        side_to_move_ = stone.side;
        Play(CellOf(stone.x, stone.y));
    }
    side_to_move_ = side;
}

// sign is 1 for a stone put down, -1 for one taken back. Choosing the reach here gives the inner
// loop of ChangeKeysWithin a constant bound.
void Position::ChangeKeys(int cell, int side, int sign) {
    if (reach_ == 4)
        ChangeKeysWithin<4>(cell, side, sign);
    else
        ChangeKeysWithin<5>(cell, side, sign);
}

// An empty cell's digit is 0, so adding side writes it and subtracting side clears it, with no
// carry into the next digit. That holds only if a stone goes on an empty cell and comes off with
// the same colour. The cell's own keys stay as they are, for a key leaves out its middle.
template <int kReach>
void Position::ChangeKeysWithin(int cell, int side, int sign) {
    for (int line = 0; line < kLineCount; ++line) {
        const int step_size = kLineStep[line];
        for (int step = 1; step <= kReach; ++step) {
            // The cell after `cell` sees it at step -step, the cell before at +step.
            const auto delta_after = static_cast<std::uint32_t>(side << (2 * DigitOfStep(-step)));
            // For black one step away, the cell after changes by 1 << 6 (digit 3) and the cell
            // before by 1 << 8 (digit 4); for white by twice as much.
            const auto delta_before = static_cast<std::uint32_t>(side << (2 * DigitOfStep(step)));
            const int after = cell + step * step_size;
            const int before = cell - step * step_size;
            SetKey(after, line, line_keys_[after][line] + sign * delta_after);
            SetKey(before, line, line_keys_[before][line] + sign * delta_before);
        }
    }
}

// Stores the key and stops as soon as nothing further differs. Cells with stones go through it
// too, because their shapes and codes must be current when Undo empties them.
void Position::SetKey(int cell, int line, std::uint32_t key) {
    line_keys_[cell][line] = key;
    // Keys of cells off the board are never read, and may not be valid keys.
    if (cells_[cell] == kWallCode) return;
    const std::uint8_t old_shapes = line_shapes_[cell][line];
    const std::uint8_t shapes = both_shapes_[key];
    if (shapes == old_shapes) return;
    // The four lines' shapes of both sides in one word: black's in the low four bits of each byte.
    // It is read before the line's byte is written: a word read just after a byte of it was
    // written waits for the write.
    static_assert(std::endian::native == std::endian::little, "line 0 is the word's low byte");
    std::uint32_t all_lines = 0;
    std::memcpy(&all_lines, line_shapes_[cell].data(), sizeof all_lines);
    const int shift = 8 * line;
    all_lines = (all_lines & ~(0xffU << shift)) | (std::uint32_t{shapes} << shift);
    line_shapes_[cell][line] = shapes;
    for (int side = 0; side < 2; ++side) {
        // Three bits of shape and kForbiddingBit: black's 14 is 8 + 6, an open four on a line that
        // forbids, counted under shape 6.
        const int before = (old_shapes >> (4 * side)) & 15;
        const int now = (shapes >> (4 * side)) & 15;
        if (before == now) continue;
        PointShapes& point = points_[cell][side];
        --point.count[before & (kForbiddingBit - 1)];
        ++point.count[now & (kForbiddingBit - 1)];
        point.forbidding += ((now & kForbiddingBit) - (before & kForbiddingBit)) / kForbiddingBit;
        const std::uint32_t side_lines = all_lines >> (4 * side);
        const int key = PointKey(side_lines);
        values_[cell][side] = point_lookup_->value[key];
        const Combination combination =
            side == BLACK - 1 && setup_.rule == Rule::kRenju
                ? point_lookup_->renju_black_code[AnyLineForbids(side_lines)][key]
                : point_lookup_->code[key];
        Combination& kept = combinations_[cell][side];
        if (combination == kept) continue;
        // Play has taken a cell with a stone out of the counts, and Undo puts it back under the
        // code kept here; changing the counts now would spoil them.
        if (cells_[cell] == kEmptyCode) {
            --combination_counts_[side][static_cast<int>(kept)];
            ++combination_counts_[side][static_cast<int>(combination)];
        }
        kept = combination;
    }
}

void Position::CountCombinations(int cell, int sign) {
    for (int side = 0; side < 2; ++side)
        combination_counts_[side][static_cast<int>(combinations_[cell][side])] += sign;
}

// Counts the stone for the 5 by 5 cells around it, its own included. Near the edge this writes
// into the margin.
void Position::ChangeNear(int cell, int sign) {
    for (int dx = -kNearReach; dx <= kNearReach; ++dx) {
        for (int dy = -kNearReach; dy <= kNearReach; ++dy)
            near_[cell + dx * kStride + dy] += sign;
    }
}

void Position::Play(int cell) {
    assert(cells_[cell] == kEmptyCode);
    const int side = side_to_move_;
    // The point leaves the counts under its current code, which this move cannot change: only the
    // keys of other cells take the stone in.
    CountCombinations(cell, -1);
    cells_[cell] = static_cast<std::uint8_t>(side);
    ChangeKeys(cell, side, 1);
    ChangeNear(cell, 1);
    hash_ ^= StoneKey(cell, side);
    history_[stone_count_] = cell;
    // Entry n of areas_ is the area after n stones. Each is kept, because the narrower area could
    // not be worked out from the wider one when a stone is taken back.
    NearArea area = areas_[stone_count_];
    ++stone_count_;
    const int x = XOf(cell);
    const int y = YOf(cell);
    const bool first = stone_count_ == 1;
    // The first stone has no earlier bounds to widen and starts from its own x and y: at x = 1 on
    // a board 15 wide, x runs from 0 to 3.
    area.first_x = std::max(0, std::min(first ? x : area.first_x, x - kNearReach));
    area.last_x = std::min(setup_.width - 1, std::max(first ? x : area.last_x, x + kNearReach));
    area.first_y = std::max(0, std::min(first ? y : area.first_y, y - kNearReach));
    area.last_y = std::min(setup_.height - 1, std::max(first ? y : area.last_y, y + kNearReach));
    areas_[stone_count_] = area;
    side_to_move_ = Opponent(side);
#ifndef NDEBUG
    CheckIfDue();
#endif
}

// The area needs no work here, as the entry for the lower stone count still stands in areas_.
void Position::Undo() {
    assert(stone_count_ > 0);
    --stone_count_;
    const int cell = history_[stone_count_];
    // The colour must be read before the cell is emptied. It cannot be told from side_to_move_,
    // since Load may place several stones of one colour in a row.
    const int side = cells_[cell];
    assert(side == BLACK || side == WHITE);
    cells_[cell] = kEmptyCode;
    CountCombinations(cell, 1);
    ChangeKeys(cell, side, -1);
    ChangeNear(cell, -1);
    hash_ ^= StoneKey(cell, side);
    side_to_move_ = side;
#ifndef NDEBUG
    CheckIfDue();
#endif
}

// Sets the interval for the calling thread alone and counts afresh; zero or less turns the checks
// off.
void Position::CheckEvery(int stones) {
    check_every = stones;
    stones_unchecked = 0;
}

void Position::CheckIfDue() const {
    // Undo counts as well as Play: at an interval of 3, two stones played and one taken back bring
    // a check.
    if (check_every <= 0 || ++stones_unchecked < check_every) return;
    stones_unchecked = 0;
    const std::string report = Check();
    if (report.empty()) return;
    std::fprintf(stderr, "strong position after %d stones: %s\n", stone_count_, report.c_str());
    std::abort();
}

// Returns an empty string when all agrees. The parts go from the cells up to the board-wide counts
// and stop at the first difference, so a report names the lowest level that is wrong, and later
// parts can build on the earlier ones.
std::string Position::Check() const {
    std::ostringstream out;
    const auto point = [](int cell) {
        return std::to_string(XOf(cell)) + "," + std::to_string(YOf(cell));
    };
    // The cells: stones only on the board, wall all round it.
    int stones = 0;
    std::uint64_t hash = 0;
    NearArea area;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int x = XOf(cell);
        const int y = YOf(cell);
        const bool inside = x >= 0 && x < setup_.width && y >= 0 && y < setup_.height;
        const int code = cells_[cell];
        if (inside != (code != kWallCode)) {
            out << "cell " << point(cell) << " holds " << code << (inside ? " on" : " off")
                << " the board";
            return out.str();
        }
        if (code != BLACK && code != WHITE) continue;
        hash ^= StoneKey(cell, code);
        const bool first = stones++ == 0;
        area.first_x = std::max(0, std::min(first ? x : area.first_x, x - kNearReach));
        area.last_x = std::min(setup_.width - 1, std::max(first ? x : area.last_x, x + kNearReach));
        area.first_y = std::max(0, std::min(first ? y : area.first_y, y - kNearReach));
        area.last_y =
            std::min(setup_.height - 1, std::max(first ? y : area.last_y, y + kNearReach));
    }
    if (stones != stone_count()) {
        out << "the cells hold " << stones << " stones, the history " << stone_count();
        return out.str();
    }
    for (const int cell : std::span(history_.data(), stone_count_)) {
        if (cells_[cell] != BLACK && cells_[cell] != WHITE) {
            out << "the history's stone on " << point(cell) << " is not on the board";
            return out.str();
        }
    }
    if (hash != hash_) {
        out << "the Zobrist key is " << std::hex << hash_ << ", the stones give " << hash;
        return out.str();
    }
    const NearArea& kept = near_area();
    if (kept.first_x != area.first_x || kept.last_x != area.last_x ||
        kept.first_y != area.first_y || kept.last_y != area.last_y) {
        out << "the near area is x " << kept.first_x << ".." << kept.last_x << ", y "
            << kept.first_y << ".." << kept.last_y << "; the stones give x " << area.first_x << ".."
            << area.last_x << ", y " << area.first_y << ".." << area.last_y;
        return out.str();
    }
    std::array<std::array<int, kCombinationCount>, 2> combination_counts{};
    for (const int cell : playable_cells()) {
        int near = 0;
        for (int dx = -kNearReach; dx <= kNearReach; ++dx) {
            for (int dy = -kNearReach; dy <= kNearReach; ++dy) {
                const int code = cells_[cell + dx * kStride + dy];
                near += code == BLACK || code == WHITE;
            }
        }
        if (near != near_[cell]) {
            out << "point " << point(cell) << " counts " << int{near_[cell]}
                << " stones near it, the cells " << near;
            return out.str();
        }
        PointShapes counts[2];
        for (int line = 0; line < kLineCount; ++line) {
            const std::uint32_t key = KeyFromCells(cell, line);
            if (key != line_keys_[cell][line]) {
                out << "point " << point(cell) << " line " << line << " has key " << std::hex
                    << line_keys_[cell][line] << ", the cells give " << key;
                return out.str();
            }
            if (line_shapes_[cell][line] != both_shapes_[key]) {
                out << "point " << point(cell) << " line " << line << " has shapes "
                    << int{line_shapes_[cell][line]} << ", its key gives "
                    << int{both_shapes_[key]};
                return out.str();
            }
            for (int side = 0; side < 2; ++side) {
                const int shape = (both_shapes_[key] >> (4 * side)) & 15;
                ++counts[side].count[shape & (kForbiddingBit - 1)];
                counts[side].forbidding += (shape & kForbiddingBit) != 0;
            }
        }
        for (int side = 0; side < 2; ++side) {
            const PointShapes& kept_counts = points_[cell][side];
            const bool same = std::equal(std::begin(counts[side].count),
                                         std::end(counts[side].count), kept_counts.count) &&
                              counts[side].forbidding == kept_counts.forbidding;
            if (!same) {
                out << "point " << point(cell) << " keeps other counts of shapes for side "
                    << side + 1 << " than its lines give";
                return out.str();
            }
            // PointValue and, below, CombinationOf are called directly where SetKey reads the
            // lookup, so the table's entries are tested too.
            if (values_[cell][side] != PointValue(counts[side])) {
                out << "point " << point(cell) << " has value " << values_[cell][side]
                    << " for side " << side + 1 << ", its shapes give " << PointValue(counts[side]);
                return out.str();
            }
            const Combination combination =
                CombinationOf(counts[side], side == BLACK - 1 && setup_.rule == Rule::kRenju);
            if (combinations_[cell][side] != combination) {
                out << "point " << point(cell) << " has code "
                    << CombinationName(combinations_[cell][side]) << " for side " << side + 1
                    << ", its shapes give " << CombinationName(combination);
                return out.str();
            }
            if (cells_[cell] == kEmptyCode)
                ++combination_counts[side][static_cast<int>(combination)];
        }
    }
    // Reached only when each point is right by itself, so a difference here lies in how the
    // board-wide counts were adjusted.
    for (int side = 0; side < 2; ++side) {
        for (int code = 0; code < kCombinationCount; ++code) {
            if (combination_counts[side][code] != combination_counts_[side][code]) {
                out << "side " << side + 1 << " counts " << combination_counts_[side][code]
                    << " empty points of code " << CombinationName(static_cast<Combination>(code))
                    << ", the points give " << combination_counts[side][code];
                return out.str();
            }
        }
    }
    return "";
}

}  // namespace menrak::strong
