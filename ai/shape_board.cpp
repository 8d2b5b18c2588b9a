#include "ai/shape_board.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <string>

#include "ai/shape_board_effects.h"

namespace menrak {

namespace {

constexpr bool IsSide(int side) {
    return side == BLACK || side == WHITE;
}

// The first point in which a kept set and the set worked out afresh differ, told as the kept one
// holding it or lacking it; empty when they are equal.
std::string SetFault(const std::string& name, const PointSet& kept, const PointSet& fresh) {
    for (int w = 0; w < PointSet::kWords; ++w) {
        const std::uint64_t differ = kept.words[w] ^ fresh.words[w];
        if (differ == 0) continue;
        const int p = w * 64 + std::countr_zero(differ);
        if (p >= kPointCount) return name + " holds bit " + std::to_string(p) + ", past the board";
        return name + ((kept.words[w] >> (p & 63)) & 1 ? " holds " : " lacks ") + PointName(p);
    }
    return {};
}

std::string CountFault(const std::string& name, int kept, const std::string& set, int fresh) {
    return name + " is " + std::to_string(kept) + ", " + set + " holds " + std::to_string(fresh) +
           " points";
}

// How often builds with assertions on check a board whole, and the changes since the last check.
thread_local int verify_every = 0;
thread_local int changes_unverified = 0;

}  // namespace

void ShapeBoard::VerifyEvery(int changes) {
    verify_every = changes;
    changes_unverified = 0;
}

bool ShapeBoard::VerifiedIfDue() const {
    if (verify_every <= 0 || ++changes_unverified < verify_every) return true;
    changes_unverified = 0;
    const std::string fault = Verify();
    if (fault.empty()) return true;
    std::fprintf(stderr, "ShapeBoard: %s\n", fault.c_str());
    return false;
}

ShapeBoard::ShapeBoard() : table_(LineShapeTable()) {
    Load(BoardGrid{});
}

void ShapeBoard::Load(const BoardGrid& board) {
    // The effects are worked out once at the end rather than followed stone by stone.
    std::unique_ptr<Effects> effects = std::move(effects_);
    std::fill(std::begin(cell_), std::end(cell_), static_cast<std::int8_t>(EMPTY));
    std::fill(&key_[0][0], &key_[0][0] + kGridCells * 4, std::uint16_t{0});
    // An empty line gives nothing, so every point starts with no shapes.
    std::fill(std::begin(shapes_), std::end(shapes_), table_[0]);
    empty_ = PointSet{};
    for (int p = 0; p < kPointCount; ++p)
        empty_.Set(p);
    empty_count_ = kPointCount;
    for (int side = 0; side < 2; ++side) {
        for (int f = 0; f < kFlagCount; ++f) {
            flagged_[side][f] = PointSet{};
            flagged_count_[side][f] = 0;
        }
        for (int c = 0; c < score_class::kCount; ++c) {
            in_class_[side][c] = PointSet{};
            class_count_[side][c] = 0;
        }
        classes_present_[side] = 0;
        const int info = Classify(shape::OfSide(table_[0], side + 1));
        for (int p = 0; p < kPointCount; ++p)
            Enter(p, side + 1, info);
    }
    for (int p = 0; p < kPointCount; ++p) {
        const int code = board[PointX(p)][PointY(p)];
        if (code == BLACK || code == WHITE) Place(p, code);
    }
    effects_ = std::move(effects);
    if (effects_ != nullptr) ComputeEffects();
}

bool ShapeBoard::Matches(const BoardGrid& board) const {
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            if (cell_[x * kGridSize + y] != board[x][y]) return false;
        }
    }
    return true;
}

void ShapeBoard::Place(int point, int side) {
    PlaceStone(point, side, false);
}

void ShapeBoard::PlaceLightly(int point, int side) {
    PlaceStone(point, side, effects_ != nullptr);
}

void ShapeBoard::PlaceStone(int point, int side, bool lightly) {
    assert(point >= 0 && point < kPointCount && IsSide(side));
    assert(Cell(point) == EMPTY);
    FollowEffects();
    if (lightly) {
        PrepareLightBase();
    } else if (effects_ != nullptr) {
        ++effects_->version;
    }
    const int grid = kGridOfPoint[point];
    const std::uint32_t shapes = shapes_[grid];
    Leave(point, BLACK, Classify(shape::OfSide(shapes, BLACK)));
    Leave(point, WHITE, Classify(shape::OfSide(shapes, WHITE)));
    empty_.Clear(point);
    --empty_count_;
    cell_[grid] = static_cast<std::int8_t>(side);
    if (lightly) {
        StartLightStone(point);
    } else if (effects_ != nullptr) {
        PushMark(point);
        ZeroEffectsOf(grid);
    }
    AddDigit(grid, DigitOf(side), lightly ? kRecordEffects : kFollowEffects);
    assert(VerifiedIfDue());
}

void ShapeBoard::Take(int point) {
    assert(point >= 0 && point < kPointCount);
    assert(IsSide(Cell(point)));
    const int grid = kGridOfPoint[point];
    const int side = cell_[grid];
    cell_[grid] = EMPTY;
    if (effects_ != nullptr && effects_->light_point == point) {
        // A light stone changed only the board: it goes back to what it was, a copy.
        TakeLightStone(point);
    } else {
        // Taking back the last stone placed restores the effects as they were; any other stone
        // has them worked out afresh.
        if (effects_ != nullptr) ++effects_->version;
        const bool restored = effects_ != nullptr && PopMark(point);
        AddDigit(grid, -DigitOf(side), restored ? kLeaveEffects : kFollowEffects);
        if (effects_ != nullptr && !restored) {
            RedoEffectsOf(grid);
            ComputeEffectsAt(point);
        }
    }
    empty_.Set(point);
    ++empty_count_;
    // The point's own keys leave the point out, so its shapes stayed current while it was taken.
    const std::uint32_t shapes = shapes_[grid];
    Enter(point, BLACK, Classify(shape::OfSide(shapes, BLACK)));
    Enter(point, WHITE, Classify(shape::OfSide(shapes, WHITE)));
    assert(VerifiedIfDue());
}

// The stone at grid is digit j of the key of the point j's step away in the other direction.
// Margin cells get keys and shapes too, which nothing reads: that spares a test per neighbour.
// The tracked side's effects follow every EMPTY cell whose key changes, or the cells are noted
// for following later, or the effects are left alone, as effects says.
void ShapeBoard::AddDigit(int grid, int digit_sign, EffectsMode effects) {
    if (effects_ == nullptr || effects == kLeaveEffects) {
        AddDigitWith<kLeaveEffects>(grid, digit_sign);
    } else if (effects == kFollowEffects) {
        AddDigitWith<kFollowEffects>(grid, digit_sign);
    } else {
        AddDigitWith<kRecordEffects>(grid, digit_sign);
    }
}

template <ShapeBoard::EffectsMode kMode>
void ShapeBoard::AddDigitWith(int grid, int digit_sign) {
    for (int line = 0; line < 4; ++line) {
        const int step = kLineStep[line];
        for (int j = 0; j < 8; ++j) {
            const int cell = grid - kStepOfDigit[j] * step;
            std::uint16_t& key = key_[cell][line];
            const int old_key = key;
            key = static_cast<std::uint16_t>(old_key + digit_sign * kDigitWeight[j]);
            assert(key < kLineKeyCount);
            const std::uint32_t before = shapes_[cell];
            // Adding first and subtracting second keeps every field of the packed sum in range.
            const std::uint32_t after = before + table_[key] - table_[old_key];
            const int point = kPointOfGrid[cell];
            const bool open = point >= 0 && cell_[cell] == EMPTY;
            if (after != before) {
                shapes_[cell] = after;
                if (open) Reclassify(point, before, after, kMode == kRecordEffects);
            }
            if constexpr (kMode == kFollowEffects) {
                if (open) UpdateEffectsOf({cell, line, old_key, ChangeOfShapes(before, after)});
            } else if constexpr (kMode == kRecordEffects) {
                if (open) {
                    effects_->light[effects_->light_count++] = {cell, line, old_key,
                                                                ChangeOfShapes(before, after)};
                }
            }
        }
    }
}

ShapeBoard::Counts ShapeBoard::Current() const {
    Counts counts;
    counts.empty = empty_count_;
    for (int s = 0; s < 2; ++s) {
        for (int f = 0; f < kFlagCount; ++f)
            counts.flagged[s][f] = flagged_count_[s][f];
        counts.quiet[s] = class_count_[s][score_class::kQuiet];
        counts.top_class[s] = std::bit_width(classes_present_[s]) - 1;
    }
    return counts;
}

// Adds up every class and flag that a stone of side on the EMPTY point would take away or bring:
// the point's own, and those of the EMPTY points whose shapes it would change.
ShapeBoard::PlacingTally ShapeBoard::TallyPlacing(int point, int side) const {
    assert(point >= 0 && point < kPointCount && IsSide(side));
    assert(Cell(point) == EMPTY);
    PlacingTally tally;
    auto count = [&tally](int s, int info, int sign) {
        const int c = info & kClassMask;
        tally.class_change[s][c] = static_cast<std::int16_t>(tally.class_change[s][c] + sign);
        tally.touched[s] |= std::uint64_t{1} << c;
        for (int flags = info >> kFlagShift; flags != 0; flags &= flags - 1) {
            tally.flagged[s][std::countr_zero(static_cast<unsigned>(flags))] += sign;
        }
    };
    const int grid = kGridOfPoint[point];
    for (int s = 0; s < 2; ++s)
        count(s, Classify(shape::OfSide(shapes_[grid], SideOfIndex(s))), -1);
    const int digit = DigitOf(side);
    for (int line = 0; line < 4; ++line) {
        const int step = kLineStep[line];
        for (int j = 0; j < 8; ++j) {
            const int cell = grid - kStepOfDigit[j] * step;
            if (kPointOfGrid[cell] < 0 || cell_[cell] != EMPTY) continue;
            const int old_key = key_[cell][line];
            const std::uint32_t before = shapes_[cell];
            const std::uint32_t after =
                before + table_[old_key + digit * kDigitWeight[j]] - table_[old_key];
            if (after == before) continue;
            for (int s = 0; s < 2; ++s) {
                const std::uint32_t b = shape::OfSide(before, SideOfIndex(s));
                const std::uint32_t a = shape::OfSide(after, SideOfIndex(s));
                if (a == b) continue;
                const int was = Classify(b);
                const int now = Classify(a);
                if (was == now) continue;
                count(s, was, -1);
                count(s, now, +1);
            }
        }
    }
    return tally;
}

ShapeBoard::Counts ShapeBoard::AfterPlacing(int point, int side) const {
    Counts counts = Current();
    --counts.empty;
    const PlacingTally tally = TallyPlacing(point, side);
    for (int s = 0; s < 2; ++s) {
        for (int f = 0; f < kFlagCount; ++f)
            counts.flagged[s][f] += tally.flagged[s][f];
        std::uint64_t present = classes_present_[s];
        for (std::uint64_t t = tally.touched[s]; t != 0; t &= t - 1) {
            const int c = std::countr_zero(t);
            if (class_count_[s][c] + tally.class_change[s][c] > 0) {
                present |= std::uint64_t{1} << c;
            } else {
                present &= ~(std::uint64_t{1} << c);
            }
        }
        counts.quiet[s] += tally.class_change[s][score_class::kQuiet];
        counts.top_class[s] = std::bit_width(present) - 1;
    }
    return counts;
}

ShapeBoard::CountsChange ShapeBoard::ChangeOfPlacing(int point, int side) const {
    const PlacingTally tally = TallyPlacing(point, side);
    CountsChange change;
    for (int s = 0; s < 2; ++s) {
        for (int f = 0; f < kFlagCount; ++f)
            change.flagged[s][f] = tally.flagged[s][f];
        change.quiet[s] = tally.class_change[s][score_class::kQuiet];
        for (std::uint64_t t = tally.touched[s]; t != 0; t &= t - 1) {
            const int c = std::countr_zero(t);
            const int class_change = tally.class_change[s][c];
            if (class_change == 0) continue;
            if (change.class_changes == CountsChange::kMostClassChanges) {
                change.class_changes = -1;
                return change;
            }
            change.classes[change.class_changes++] = {static_cast<std::int8_t>(s),
                                                      static_cast<std::int8_t>(c),
                                                      static_cast<std::int8_t>(class_change)};
        }
    }
    return change;
}

ShapeBoard::Counts ShapeBoard::AfterChange(const CountsChange& change) const {
    assert(change.class_changes >= 0);
    Counts counts = Current();
    --counts.empty;
    std::uint64_t present[2] = {classes_present_[0], classes_present_[1]};
    for (int s = 0; s < 2; ++s) {
        for (int f = 0; f < kFlagCount; ++f)
            counts.flagged[s][f] += change.flagged[s][f];
        counts.quiet[s] += change.quiet[s];
    }
    for (int i = 0; i < change.class_changes; ++i) {
        const CountsChange::ClassChange& c = change.classes[i];
        if (class_count_[c.side][c.class_index] + c.change > 0) {
            present[c.side] |= std::uint64_t{1} << c.class_index;
        } else {
            present[c.side] &= ~(std::uint64_t{1} << c.class_index);
        }
    }
    for (int s = 0; s < 2; ++s)
        counts.top_class[s] = std::bit_width(present[s]) - 1;
    return counts;
}

void ShapeBoard::Reclassify(int point, std::uint32_t before, std::uint32_t after, bool note) {
    for (int side = BLACK; side <= WHITE; ++side) {
        const std::uint32_t b = shape::OfSide(before, side);
        const std::uint32_t a = shape::OfSide(after, side);
        if (a == b) continue;
        const int was = Classify(b);
        const int now = Classify(a);
        if (was == now) continue;
        Move(point, side, was, now);
        if (note) {
            effects_->light_moves[effects_->light_move_count++] = {
                static_cast<std::int16_t>(point), static_cast<std::int8_t>(side),
                static_cast<std::int16_t>(was), static_cast<std::int16_t>(now)};
        }
    }
}

// Leave then Enter, touching only the class and the flags that differ.
void ShapeBoard::Move(int point, int side, int was, int now) {
    const int s = SideIndex(side);
    const int from = was & kClassMask;
    const int to = now & kClassMask;
    if (from != to) {
        assert(in_class_[s][from].Test(point) && !in_class_[s][to].Test(point));
        in_class_[s][from].Clear(point);
        if (--class_count_[s][from] == 0) classes_present_[s] &= ~(std::uint64_t{1} << from);
        in_class_[s][to].Set(point);
        if (class_count_[s][to]++ == 0) classes_present_[s] |= std::uint64_t{1} << to;
    }
    for (int flags = (was ^ now) >> kFlagShift; flags != 0; flags &= flags - 1) {
        const int f = std::countr_zero(static_cast<unsigned>(flags));
        if ((now >> kFlagShift >> f) & 1) {
            flagged_[s][f].Set(point);
            ++flagged_count_[s][f];
        } else {
            flagged_[s][f].Clear(point);
            --flagged_count_[s][f];
        }
    }
}

void ShapeBoard::Enter(int point, int side, int info) {
    const int s = SideIndex(side);
    const int c = info & kClassMask;
    assert(!in_class_[s][c].Test(point));
    in_class_[s][c].Set(point);
    if (class_count_[s][c]++ == 0) classes_present_[s] |= std::uint64_t{1} << c;
    for (int flags = info >> kFlagShift; flags != 0; flags &= flags - 1) {
        const int f = std::countr_zero(static_cast<unsigned>(flags));
        flagged_[s][f].Set(point);
        ++flagged_count_[s][f];
    }
}

void ShapeBoard::Leave(int point, int side, int info) {
    const int s = SideIndex(side);
    const int c = info & kClassMask;
    assert(in_class_[s][c].Test(point));
    in_class_[s][c].Clear(point);
    if (--class_count_[s][c] == 0) classes_present_[s] &= ~(std::uint64_t{1} << c);
    for (int flags = info >> kFlagShift; flags != 0; flags &= flags - 1) {
        const int f = std::countr_zero(static_cast<unsigned>(flags));
        flagged_[s][f].Clear(point);
        --flagged_count_[s][f];
    }
}

std::string ShapeBoard::Verify() const {
    if (table_ != LineShapeTable()) return "the line shape table is not the shared one";
    for (int grid = 0; grid < kGridCells; ++grid) {
        if (kPointOfGrid[grid] < 0 && cell_[grid] != EMPTY) {
            return "margin cell (" + std::to_string(grid / kGridSize) + ", " +
                   std::to_string(grid % kGridSize) + ") holds " + std::to_string(cell_[grid]) +
                   ", not EMPTY";
        }
    }
    PointSet empty;
    PointSet flagged[2][kFlagCount];
    PointSet in_class[2][score_class::kCount];
    for (int p = 0; p < kPointCount; ++p) {
        const int grid = kGridOfPoint[p];
        const int code = cell_[grid];
        if (code != EMPTY && !IsSide(code)) {
            return PointName(p) + " holds " + std::to_string(code) +
                   ", neither EMPTY, BLACK nor WHITE";
        }
        std::uint32_t shapes = 0;
        for (int line = 0; line < 4; ++line) {
            int key = 0;
            for (int j = 0; j < 8; ++j) {
                const int cell = cell_[grid + kStepOfDigit[j] * kLineStep[line]];
                if (cell != EMPTY) key += DigitOf(cell) * kDigitWeight[j];
            }
            if (key_[grid][line] != key) {
                return "key of " + PointName(p) + " on line " + std::to_string(line) + " is " +
                       std::to_string(key_[grid][line]) + ", the cells give " + std::to_string(key);
            }
            shapes += table_[key];
        }
        if (shapes_[grid] != shapes) {
            return "shapes of " + PointName(p) + " are " + std::to_string(shapes_[grid]) +
                   ", its keys give " + std::to_string(shapes);
        }
        if (code != EMPTY) continue;
        empty.Set(p);
        for (int s = 0; s < 2; ++s) {
            const int info = Classify(shape::OfSide(shapes, SideOfIndex(s)));
            in_class[s][info & kClassMask].Set(p);
            for (int f = 0; f < kFlagCount; ++f) {
                if ((info >> kFlagShift >> f) & 1) flagged[s][f].Set(p);
            }
        }
    }
    std::string fault = SetFault("Empty()", empty_, empty);
    if (!fault.empty()) return fault;
    if (empty_count_ != empty.Count()) {
        return CountFault("EmptyCount()", empty_count_, "Empty()", empty.Count());
    }
    for (int s = 0; s < 2; ++s) {
        const std::string side = s == 0 ? "black" : "white";
        for (int f = 0; f < kFlagCount; ++f) {
            const std::string set = "Flagged(" + side + ", " + std::to_string(f) + ")";
            fault = SetFault(set, flagged_[s][f], flagged[s][f]);
            if (!fault.empty()) return fault;
            if (flagged_count_[s][f] != flagged[s][f].Count()) {
                return CountFault("FlaggedCount(" + side + ", " + std::to_string(f) + ")",
                                  flagged_count_[s][f], set, flagged[s][f].Count());
            }
        }
        std::uint64_t present = 0;
        for (int c = 0; c < score_class::kCount; ++c) {
            const std::string set = "InClass(" + side + ", " + std::to_string(c) + ")";
            fault = SetFault(set, in_class_[s][c], in_class[s][c]);
            if (!fault.empty()) return fault;
            if (class_count_[s][c] != in_class[s][c].Count()) {
                return CountFault("the count of " + set, class_count_[s][c], set,
                                  in_class[s][c].Count());
            }
            if (class_count_[s][c] > 0) present |= std::uint64_t{1} << c;
        }
        if (classes_present_[s] != present) {
            const int c = std::countr_zero(classes_present_[s] ^ present);
            return "ClassesPresent(" + side + ") bit " + std::to_string(c) + " is " +
                   ((classes_present_[s] >> c) & 1 ? "set" : "clear") + ", InClass(" + side + ", " +
                   std::to_string(c) + ") is " + ((present >> c) & 1 ? "not " : "") + "empty";
        }
    }
    return VerifyEffects();
}

}  // namespace menrak
