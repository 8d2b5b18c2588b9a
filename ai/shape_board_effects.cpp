#include "ai/shape_board_effects.h"

#include <algorithm>
#include <array>
#include <string>

namespace menrak {

using namespace effects;

namespace effects {

const std::array<std::array<std::uint8_t, 2>, kLineKeyCount>& ChangingDigits() {
    static const auto masks = [] {
        std::array<std::array<std::uint8_t, 2>, kLineKeyCount> all{};
        const std::uint32_t* table = LineShapeTable();
        for (int key = 0; key < kLineKeyCount; ++key) {
            for (int digit = 1; digit <= 2; ++digit) {
                int mask = 0;
                for (int j = 0, rest = key; j < 8; ++j, rest /= 3) {
                    if (rest % 3 == 0 && table[key + digit * kDigitWeight[j]] != table[key]) {
                        mask |= 1 << j;
                    }
                }
                all[key][digit - 1] = static_cast<std::uint8_t>(mask);
            }
        }
        return all;
    }();
    return masks;
}

const std::array<PointSet, kPointCount>& Stars() {
    static const std::array<PointSet, kPointCount> stars = [] {
        std::array<PointSet, kPointCount> all{};
        for (int p = 0; p < kPointCount; ++p) {
            all[p].Set(p);
            for (int line = 0; line < 4; ++line) {
                for (int k : kStepOfDigit) {
                    const int q = kPointOfGrid[kGridOfPoint[p] + k * kLineStep[line]];
                    if (q >= 0) all[p].Set(q);
                }
            }
        }
        return all;
    }();
    return stars;
}

}  // namespace effects

namespace {

// The effects of the last board that stopped tracking on this thread, kept for the next: a
// search makes its board afresh, and taking the memory from the system each time costs more
// than a small search.
thread_local std::unique_ptr<ShapeBoard::Effects> spare_effects;

}  // namespace

// The replies' part of a point: with sign +1 or -1, its sum when it is a reply that finds no
// forced point, and whether it is a reply at all.
void ShapeBoard::Effects::Tally::Add(int point, const Sum& sum, bool reply, bool quiet, int flags,
                                     int sign) {
    if (!reply) return;
    replies += sign;
    if (sum.Field(kForcing) > 0) {
        if (sign > 0) forced.Set(point);
        return;
    }
    lanes.Add(sum, sign);
    calm += sign;
    own_quiet += sign * (quiet ? 1 : 0);
    own_extra += sign * flags;
}

void ShapeBoard::Effects::Tally::AddCounts(const Tally& other, int sign) {
    replies += sign * other.replies;
    calm += sign * other.calm;
    lanes.Add(other.lanes, sign);
    own_quiet += sign * other.own_quiet;
    own_extra += sign * other.own_extra;
}

int ShapeBoard::Effects::ExtraFlagsOf(const ShapeBoard& board, int point) const {
    int draws = 0;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < score_class::kMostTermDraws; ++k)
            draws += board.flagged_[s][TermDrawFlag(k)].Test(point) ? 1 : 0;
    }
    return draws;
}

ShapeBoard::EffectsPtr::~EffectsPtr() = default;

ShapeBoard::EffectsPtr::EffectsPtr(const EffectsPtr& other)
    : std::unique_ptr<Effects>(other ? std::make_unique<Effects>(*other) : nullptr) {}

ShapeBoard::EffectsPtr::EffectsPtr(EffectsPtr&& other) noexcept = default;

ShapeBoard::EffectsPtr& ShapeBoard::EffectsPtr::operator=(const EffectsPtr& other) {
    if (this != &other) reset(other ? new Effects(*other) : nullptr);
    return *this;
}

ShapeBoard::EffectsPtr& ShapeBoard::EffectsPtr::operator=(EffectsPtr&& other) noexcept = default;

ShapeBoard::EffectsPtr& ShapeBoard::EffectsPtr::operator=(
    std::unique_ptr<Effects>&& other) noexcept {
    std::unique_ptr<Effects>::operator=(std::move(other));
    return *this;
}

ShapeBoard::~ShapeBoard() {
    if (effects_ != nullptr) spare_effects = std::move(effects_);
}

void ShapeBoard::TrackStonesOf(int side) {
    if (side != BLACK && side != WHITE) {
        if (effects_ != nullptr) spare_effects = std::move(effects_);
        return;
    }
    if (effects_ == nullptr) effects_ = std::move(spare_effects);
    if (effects_ == nullptr) effects_ = std::make_unique<Effects>();
    effects_->side = side;
    effects_->digit = DigitOf(side);
    ComputeEffects();
}

int ShapeBoard::TrackedSide() const {
    return effects_ == nullptr ? 0 : effects_->side;
}

void ShapeBoard::ComputeEffects() {
    Effects& e = *effects_;
    e.log.clear();
    e.marks.clear();
    e.root_board = e.next_board++;
    e.light_point = -1;
    ++e.version;
    std::fill(&e.change[0][0], &e.change[0][0] + kPointCount * kSlots, slot::kUnchanged);
    const Sum unchanged = {Sum::Spread(slot::kUnchanged).word * kSlots};
    std::fill(std::begin(e.sum), std::end(e.sum), unchanged);
    for (int point = 0; point < kPointCount; ++point)
        e.rise_stale.Set(point);
    // Every slot now says "no change"; only those of stones that change a cell need more.
    empty_.ForEach([&](int point) { FillEffectsOf(kGridOfPoint[point]); });
}

// The effect of a stone j's step away on line from the EMPTY cell at grid, whose shapes are
// before with these counts; false when the stone would not change the cell's shapes.
bool ShapeBoard::EffectOn(int grid, int line, int j, std::uint32_t before, std::uint32_t was_counts,
                          std::uint32_t& change) const {
    const Effects& e = *effects_;
    const int key = key_[grid][line];
    const std::uint32_t after = before + table_[key + e.digit * kDigitWeight[j]] - table_[key];
    if (after == before) return false;
    change = Effects::ChangeOf(was_counts, e.CountsOf(after));
    return true;
}

ShapeBoard::ShapesChange ShapeBoard::ChangeOfShapes(std::uint32_t before,
                                                    std::uint32_t after) const {
    if (after == before) return kKeyOnly;
    const int side = effects_->side;
    return shape::OfSide(after, side) != shape::OfSide(before, side) ? kTrackedPart : kOtherPart;
}

// The slots that name the EMPTY cell at grid and may have to change, line by line:
// digits(line, key, now) gives the digits whose slots to look at on the line, from the cell's key
// there and the digits whose stone changes the line's share now. Only slots of stones that change
// the cell's shares can hold anything but "no change": sink(point, slot, change) gets what they
// hold now, for the cells that wanted(grid of the point), which only EMPTY points may pass.
template <typename Digits, typename Wanted, typename Sink>
void ShapeBoard::VisitEffectsOf(int grid, Digits&& digits, Wanted&& wanted, Sink&& sink) const {
    const Effects& e = *effects_;
    const auto& changing = ChangingDigits();
    const std::uint32_t before = shapes_[grid];
    const std::uint32_t was = e.CountsOf(before);
    for (int line = 0; line < 4; ++line) {
        const int key = key_[grid][line];
        const int now = changing[key][e.digit - 1];
        for (int touched = digits(line, key, now); touched != 0; touched &= touched - 1) {
            const int j = std::countr_zero(static_cast<unsigned>(touched));
            const int point_grid = grid + kStepOfDigit[j] * kLineStep[line];
            if (!wanted(point_grid)) continue;
            const int point = kPointOfGrid[point_grid];
            if ((now >> j & 1) == 0) {
                sink(point, line * 8 + j, slot::kUnchanged);
                continue;
            }
            const std::uint32_t then =
                e.CountsOf(before + table_[key + e.digit * kDigitWeight[j]] - table_[key]);
            sink(point, line * 8 + j, Effects::ChangeOf(was, then));
        }
    }
}

// The digits on line whose slots a change of the cell's key can change: on the key's line, those
// whose stone changes the share before or after, less, when the cell's shapes stayed, those
// whose stone changes the share by as much as before. On another line a slot's change is the
// counts' change from the tracked side's part plus that from the other side's part, so it
// changes only with the shapes; and when only the other side's part changed and the other side
// has no share of that line, the tracked side's stone takes nothing from it there.
int ShapeBoard::DigitsAfter(const KeyChange& change, int line, int key, int now) const {
    const Effects& e = *effects_;
    if (line == change.line) {
        const int before_change = ChangingDigits()[change.old_key][e.digit - 1];
        int touched = now | before_change;
        if (change.shapes_changed != kKeyOnly) return touched;
        for (int both = now & before_change; both != 0; both &= both - 1) {
            const int j = std::countr_zero(static_cast<unsigned>(both));
            const int weight = e.digit * kDigitWeight[j];
            if (table_[key + weight] - table_[key] ==
                table_[change.old_key + weight] - table_[change.old_key]) {
                touched &= ~(1 << j);
            }
        }
        return touched;
    }
    if (change.shapes_changed == kKeyOnly) return 0;
    if (change.shapes_changed == kOtherPart && shape::OfSide(table_[key], Opponent(e.side)) == 0) {
        return 0;
    }
    return now;
}

// Stores what VisitEffectsOf gives for every EMPTY point.
template <typename Digits>
void ShapeBoard::StoreEffectsOf(int grid, Digits&& digits) {
    Effects& e = *effects_;
    auto every = [this](int point_grid) {
        return kPointOfGrid[point_grid] >= 0 && cell_[point_grid] == EMPTY;
    };
    auto store = [&e](int point, int slot, std::uint32_t word) { e.Store(point, slot, word); };
    VisitEffectsOf(grid, digits, every, store);
}

void ShapeBoard::UpdateEffectsOf(const KeyChange& change) {
    StoreEffectsOf(change.grid,
                   [&](int line, int key, int now) { return DigitsAfter(change, line, key, now); });
}

void ShapeBoard::FillEffectsOf(int grid) {
    StoreEffectsOf(grid, [](int, int, int now) { return now; });
}

void ShapeBoard::RedoEffectsOf(int grid) {
    StoreEffectsOf(grid, [](int, int, int) { return 0xFF; });
}

void ShapeBoard::StartLightStone(int point) {
    Effects& e = *effects_;
    e.light_point = point;
    e.light_count = 0;
    e.light_move_count = 0;
    Effects::Snapshot& b = e.before_light;
    const int grid = kGridOfPoint[point];
    for (int line = 0; line < 4; ++line) {
        for (int j = 0; j < 8; ++j) {
            const int cell = grid - kStepOfDigit[j] * kLineStep[line];
            b.keys[line * 8 + j] = key_[cell][line];
            b.shapes[line * 8 + j] = shapes_[cell];
        }
    }
}

void ShapeBoard::TakeLightStone(int point) {
    Effects& e = *effects_;
    e.light_point = -1;
    const Effects::Snapshot& b = e.before_light;
    const int grid = kGridOfPoint[point];
    for (int line = 0; line < 4; ++line) {
        for (int j = 0; j < 8; ++j) {
            const int cell = grid - kStepOfDigit[j] * kLineStep[line];
            key_[cell][line] = b.keys[line * 8 + j];
            shapes_[cell] = b.shapes[line * 8 + j];
        }
    }
    // The EMPTY points go back to the sets they were in; the stone's own point is the caller's.
    for (int i = e.light_move_count; i-- > 0;) {
        const Effects::LightMove& m = e.light_moves[i];
        Move(m.point, m.side, m.now, m.was);
    }
}

void ShapeBoard::FollowEffects() {
    if (effects_ == nullptr || effects_->light_point < 0) return;
    Effects& e = *effects_;
    const int point = e.light_point;
    e.light_point = -1;
    PushMark(point);
    ZeroEffectsOf(kGridOfPoint[point]);
    for (int i = 0; i < e.light_count; ++i)
        UpdateEffectsOf(e.light[i]);
}

// The cell at grid has just been taken by a stone: it is in nobody's slots any more.
void ShapeBoard::ZeroEffectsOf(int grid) {
    Effects& e = *effects_;
    const auto& changing = ChangingDigits();
    for (int line = 0; line < 4; ++line) {
        for (int touched = changing[key_[grid][line]][e.digit - 1]; touched != 0;
             touched &= touched - 1) {
            const int j = std::countr_zero(static_cast<unsigned>(touched));
            const int point_grid = grid + kStepOfDigit[j] * kLineStep[line];
            const int point = kPointOfGrid[point_grid];
            if (point < 0 || cell_[point_grid] != EMPTY) continue;
            e.Store(point, line * 8 + j, slot::kUnchanged);
        }
    }
}

// All 32 slots of the EMPTY point.
void ShapeBoard::ComputeEffectsAt(int point) {
    Effects& e = *effects_;
    const int grid = kGridOfPoint[point];
    for (int line = 0; line < 4; ++line) {
        for (int j = 0; j < 8; ++j) {
            const int cell = grid - kStepOfDigit[j] * kLineStep[line];
            std::uint32_t change;
            if (kPointOfGrid[cell] >= 0 && cell_[cell] == EMPTY &&
                EffectOn(cell, line, j, shapes_[cell], e.CountsOf(shapes_[cell]), change)) {
                e.Store(point, line * 8 + j, change);
            } else {
                e.Store(point, line * 8 + j, slot::kUnchanged);
            }
        }
    }
}

std::string ShapeBoard::VerifyEffects() const {
    if (effects_ == nullptr) return {};
    ShapeBoard kept = *this;
    kept.FollowEffects();
    ShapeBoard fresh = kept;
    fresh.ComputeEffects();
    const Effects& now = *kept.effects_;
    const Effects& then = *fresh.effects_;
    std::string fault;
    empty_.ForEach([&](int point) {
        if (!fault.empty()) return;
        const std::string effects = "the effects of a stone on " + PointName(point);
        for (int slot = 0; slot < kSlots && fault.empty(); ++slot) {
            if (now.change[point][slot] != then.change[point][slot]) {
                fault = effects + ", slot " + std::to_string(slot) + ", are " +
                        std::to_string(now.change[point][slot]) + ", the cells give " +
                        std::to_string(then.change[point][slot]);
            }
        }
        if (fault.empty() && now.sum[point] != then.sum[point]) {
            fault = effects + ": their sum is " + std::to_string(now.sum[point].word) +
                    ", the cells give " + std::to_string(then.sum[point].word);
        }
        // The highest class after, where it is held, is that of the slots.
        if (fault.empty() && !now.rise_stale.Test(point) &&
            now.rises_to[point] != static_cast<std::uint8_t>(then.RisesTo(point))) {
            fault = effects + ": the highest class after is held as " +
                    std::to_string(now.rises_to[point]) + ", the slots give " +
                    std::to_string(then.RisesTo(point));
        }
    });
    return fault;
}

void ShapeBoard::PushMark(int point) {
    Effects& e = *effects_;
    // The EMPTY points within the stone's reach change their shapes, and the stone's own point
    // is EMPTY no more.
    PointSet keyed = Stars()[point];
    keyed &= empty_;
    keyed.Set(point);
    e.marks.push_back({point, e.log.size(), e.next_board++, keyed, keyed});
}

bool ShapeBoard::PopMark(int point) {
    Effects& e = *effects_;
    if (e.marks.empty() || e.marks.back().point != point) {
        // Taken out of turn: the logs would undo what this stone's going changes, so from here
        // on every stone has its effects worked out afresh when it goes, on a board of its own.
        e.marks.clear();
        e.log.clear();
        e.root_board = e.next_board++;
        return false;
    }
    const std::size_t begin = e.marks.back().log_begin;
    e.marks.pop_back();
    e.Restore(begin);
    return true;
}

ShapeBoard::Effects::Tally ShapeBoard::Effects::TallyReplies(const ShapeBoard& board) const {
    const int placer = SideIndex(side);
    const int other = 1 - placer;
    Tally tally;
    board.empty_.Without(board.in_class_[other][score_class::kQuiet]).ForEach([&](int point) {
        tally.Add(point, sum[point], true, board.in_class_[placer][score_class::kQuiet].Test(point),
                  ExtraFlagsOf(board, point), 1);
    });
    return tally;
}

// Before a light stone: the tally of the board without it, unless it is known already, and what
// each point contributed to it.
void ShapeBoard::PrepareLightBase() {
    Effects& e = *effects_;
    if (e.base_version == e.version) return;
    e.base_version = e.version;
    e.base = e.TallyReplies(*this);
    const int placer = SideIndex(e.side);
    const int other = 1 - placer;
    e.base_replies = empty_.Without(in_class_[other][score_class::kQuiet]);
    e.base_quiet = in_class_[placer][score_class::kQuiet];
    for (int point = 0; point < kPointCount; ++point)
        e.base_flags[point] = static_cast<std::int8_t>(e.ExtraFlagsOf(*this, point));
}

bool ShapeBoard::LightStonePending() const {
    return effects_ != nullptr && effects_->light_point >= 0;
}

ShapeBoard::ReplyTotals ShapeBoard::TotalReplies(ClassPatches* patches) const {
    const Effects& e = *effects_;
    Effects::Tally tally;
    if (patches != nullptr) patches->found = false;
    if (e.light_point < 0) {
        tally = e.TallyReplies(*this);
    } else if (!e.KeptTally(*this, tally)) {
        tally = e.LightTally(*this, false, nullptr, nullptr, patches);
    }
    return e.TotalsOf(Current(), tally);
}

// The tally under the light stone: the board's tally without it, with the points the stone can
// have changed taken out and put back as they are now: the points within its reach, whose
// shapes it can change, and the replies whose effects it changes (every EMPTY point whose
// effects it changes when every_point is set). reach, when given, gets those points; points each
// one's part in the tally, and patches the class patches.
ShapeBoard::Effects::Tally ShapeBoard::Effects::LightTally(const ShapeBoard& board,
                                                           bool every_point, PointSet* reach,
                                                           std::vector<KeptPoint>* points,
                                                           ClassPatches* patches) const {
    const int other = SideIndex(Opponent(side));
    const PointSet replies = board.empty_.Without(board.in_class_[other][score_class::kQuiet]);
    LightChanges light;
    FindLightChanges(board, every_point ? board.empty_ : replies, light, patches);
    return RetallyUnderLight(board, replies, light, reach, points);
}

// The change of each point's sum that the light stone makes, for the EMPTY points among wanted,
// from the slots that name its own point and those that name a cell whose key it changed; and
// the class patches on the way, when asked for.
void ShapeBoard::Effects::FindLightChanges(const ShapeBoard& board, const PointSet& wanted,
                                           LightChanges& found, ClassPatches* patches) const {
    auto is_wanted = [&](int point_grid) {
        const int point = kPointOfGrid[point_grid];
        return point >= 0 && wanted.Test(point);
    };
    if (patches != nullptr) patches->count = 0;
    auto add = [&](int point, int slot, std::uint32_t word) {
        const std::uint32_t stored = change[point][slot];
        if (patches != nullptr && slot::ClassAfter(word) != slot::ClassAfter(stored)) {
            patches->of[patches->count++] = {static_cast<std::int16_t>(point),
                                             static_cast<std::int8_t>(slot),
                                             static_cast<std::int8_t>(slot::ClassAfter(word))};
        }
        // A slot that says what it said without the stone changes nothing.
        if (slot::SameChange(word, stored)) return;
        if (!found.changed.Test(point)) {
            found.changed.Set(point);
            found.sum[point] = Sum{};
        }
        found.sum[point] += Sum::Spread(word) - Sum::Spread(stored);
    };
    // The stone's own point is no cell a stone can change any more.
    const int stone = kGridOfPoint[light_point];
    for (int line = 0; line < 4; ++line) {
        for (int touched = ChangingDigits()[board.key_[stone][line]][digit - 1]; touched != 0;
             touched &= touched - 1) {
            const int j = std::countr_zero(static_cast<unsigned>(touched));
            const int point_grid = stone + kStepOfDigit[j] * kLineStep[line];
            if (is_wanted(point_grid)) {
                add(kPointOfGrid[point_grid], line * 8 + j, slot::kUnchanged);
            }
        }
    }
    for (int i = 0; i < light_count; ++i) {
        const KeyChange& key_change = light[i];
        board.VisitEffectsOf(
            key_change.grid,
            [&](int line, int key, int now) {
                return board.DigitsAfter(key_change, line, key, now);
            },
            is_wanted, add);
    }
    if (patches != nullptr) patches->found = true;
}

// The base tally with every point the light stone can have changed taken out as it was and put
// back as it is: see LightTally.
ShapeBoard::Effects::Tally ShapeBoard::Effects::RetallyUnderLight(
    const ShapeBoard& board, const PointSet& replies, const LightChanges& light, PointSet* reach,
    std::vector<KeptPoint>* points) const {
    const int placer = SideIndex(side);
    Tally tally = base;
    PointSet changed = Stars()[light_point];
    changed &= board.empty_;
    changed.Set(light_point);
    changed |= light.changed;
    if (reach != nullptr) *reach = changed;
    changed.ForEach([&](int point) {
        const bool was_reply = base_replies.Test(point);
        const bool was_quiet = base_quiet.Test(point);
        const int had_flags = base_flags[point];
        const bool reply = replies.Test(point);
        const bool quiet = board.in_class_[placer][score_class::kQuiet].Test(point);
        const int flags = ExtraFlagsOf(board, point);
        const bool lightly_changed = light.changed.Test(point);
        KeptPoint* part = nullptr;
        if (points != nullptr) {
            part = &points->emplace_back();
            if (lightly_changed) part->light = light.sum[point];
        }
        if (!lightly_changed && reply == was_reply && quiet == was_quiet && flags == had_flags) {
            return;
        }
        Sum point_sum = sum[point];
        if (part != nullptr) part->Add(point_sum, was_reply, was_quiet, had_flags, -1);
        tally.Add(point, point_sum, was_reply, was_quiet, had_flags, -1);
        tally.forced.Clear(point);
        if (lightly_changed) point_sum += light.sum[point];
        if (part != nullptr) part->Add(point_sum, reply, quiet, flags, 1);
        tally.Add(point, point_sum, reply, quiet, flags, 1);
    });
    return tally;
}

void ShapeBoard::TopClassesAfterReplies(TopClasses tops[kPointCount]) const {
    ClassPatches patches;
    patches.found = false;
    TopClassesAfterReplies(patches, tops);
}

// A stone of the tracked side takes shapes from the other side only, and changes the tracked
// side's classes only where its slots say. So the highest classes stay, or rise to the classes
// its slots give, unless the stone's reach holds every point of a side's highest class: for
// those replies (TopClassesNear) the classes are looked through from the top.
void ShapeBoard::TopClassesAfterReplies(const ClassPatches& found,
                                        TopClasses tops[kPointCount]) const {
    const Effects& e = *effects_;
    const int placer = SideIndex(e.side);
    const int other = 1 - placer;
    const PointSet replies = empty_.Without(in_class_[other][score_class::kQuiet]);
    int top[2];
    for (int s = 0; s < 2; ++s)
        top[s] = std::bit_width(classes_present_[s]) - 1;
    const PointSet near_every_top = ReachingEveryTopPoint(top);
    PatchedClasses patched;
    if (e.light_point >= 0) PatchClassesUnderLight(found, patched);
    replies.ForEach([&](int point) {
        const int rises_to = patched.points.Test(point) ? patched.RisesTo(point) : e.RisesTo(point);
        if (near_every_top.Test(point)) {
            tops[point] = TopClassesNear(point, rises_to);
        } else {
            tops[point].of[placer] = static_cast<std::int8_t>(std::max(top[placer], rises_to));
            tops[point].of[other] = static_cast<std::int8_t>(top[other]);
        }
    });
}

// The points whose reach (Stars) holds every point of the highest class of either side.
PointSet ShapeBoard::ReachingEveryTopPoint(const int top[2]) const {
    PointSet in_full;
    for (int s = 0; s < 2; ++s) {
        PointSet rest = in_class_[s][top[s]];
        int point = rest.First();
        PointSet all_reach = Stars()[point];
        for (rest.Clear(point); (point = rest.First()) >= 0 && all_reach.First() >= 0;
             rest.Clear(point)) {
            all_reach &= Stars()[point];
        }
        in_full |= all_reach;
    }
    return in_full;
}

// Under a light stone the slots it changed are not followed: their classes after come from the
// class patches that LightTally finds (found, or found here), over those the slots hold.
void ShapeBoard::PatchClassesUnderLight(const ClassPatches& found, PatchedClasses& patched) const {
    const Effects& e = *effects_;
    ClassPatches own;
    if (!found.found) e.LightTally(*this, false, nullptr, nullptr, &own);
    const ClassPatches& patches = found.found ? found : own;
    for (int i = 0; i < patches.count; ++i) {
        const ClassPatch& patch = patches.of[i];
        if (!patched.points.Test(patch.point)) {
            patched.points.Set(patch.point);
            for (int k = 0; k < kSlots; ++k)
                patched.class_after[patch.point][k] =
                    static_cast<std::uint8_t>(slot::ClassAfter(e.change[patch.point][k]));
        }
        patched.class_after[patch.point][patch.slot] = static_cast<std::uint8_t>(patch.class_after);
    }
}

int ShapeBoard::PatchedClasses::RisesTo(int point) const {
    int most = 0;
    for (int k = 0; k < 32; ++k)
        most = std::max(most, static_cast<int>(class_after[point][k]));
    return most;
}

// The highest classes after a stone of the tracked side on point, whose reach holds every point
// of some side's highest class: the tracked side's are what the slots say (rises_to) or those
// the stone leaves, and the other side's fall as the stone's share takes from them.
ShapeBoard::TopClasses ShapeBoard::TopClassesNear(int point, int rises_to) const {
    const Effects& e = *effects_;
    const int placer = SideIndex(e.side);
    const int other = 1 - placer;
    TopClasses tops;
    const int placer_top = HighestKeptClass(placer, point, [](int, int, int) {});
    tops.of[placer] = static_cast<std::int8_t>(std::max(placer_top, rises_to));
    int lowered_top = -1;
    const int kept_top = HighestKeptClass(other, point, [&](int grid, int key, int j) {
        const std::uint32_t after =
            shapes_[grid] + table_[key + e.digit * kDigitWeight[j]] - table_[key];
        lowered_top =
            std::max(lowered_top, score_class::Of(shape::OfSide(after, Opponent(e.side))));
    });
    tops.of[other] = static_cast<std::int8_t>(std::max(kept_top, lowered_top));
    return tops;
}

// The highest class of side index s among the EMPTY points other than stone's that a stone of
// the tracked side there leaves as they are: out of its reach, or within it where it does not
// change the share of the line they share. On the way down it passes lowered(grid, key, digit)
// the points of the classes above whose share the stone changes.
template <typename Lowered>
int ShapeBoard::HighestKeptClass(int s, int stone, Lowered&& lowered) const {
    const Effects& e = *effects_;
    const int stone_grid = kGridOfPoint[stone];
    for (std::uint64_t present = classes_present_[s]; present != 0;) {
        const int c = std::bit_width(present) - 1;
        present &= ~(std::uint64_t{1} << c);
        PointSet near = in_class_[s][c];
        near.Clear(stone);
        if (near.Without(Stars()[stone]).First() >= 0) return c;
        bool kept = false;
        near.ForEach([&](int point) {
            const int grid = kGridOfPoint[point];
            const int slot = SlotOf(stone_grid, grid);
            const int key = key_[grid][slot / 8];
            if ((ChangingDigits()[key][e.digit - 1] >> (slot % 8) & 1) == 0) {
                kept = true;
            } else {
                lowered(grid, key, slot % 8);
            }
        });
        if (kept) return c;
    }
    return -1;
}

// The totals of the replies from their tally: each calm reply after its stone has empty - 1
// EMPTY points, of which quiet for the placer the quiet points now, less its own, plus its sum;
// and so on for the counts of the draws.
ShapeBoard::ReplyTotals ShapeBoard::Effects::TotalsOf(const Counts& counts,
                                                      const Tally& tally) const {
    const Effects& e = *this;
    const int placer = SideIndex(e.side);
    const int other = 1 - placer;
    const std::int64_t empty_after = counts.empty - 1;
    const std::int64_t quiet_now = counts.quiet[placer];
    std::int64_t extra_now = 0;
    for (int k = 0; k < score_class::kMostTermDraws; ++k)
        extra_now +=
            counts.flagged[placer][TermDrawFlag(k)] + counts.flagged[other][TermDrawFlag(k)];
    const std::int64_t sum_quiet = tally.lanes.Field(kQuietPlacer, tally.calm);
    const std::int64_t sum_extra = tally.lanes.Field(kTermDraws, tally.calm);
    ReplyTotals totals;
    totals.forced = tally.forced;
    totals.nodes = static_cast<std::uint64_t>(
        tally.replies + tally.calm * (empty_after - quiet_now) + tally.own_quiet - sum_quiet);
    totals.evaluations = static_cast<std::uint64_t>(tally.calm * 2 * empty_after);
    totals.draws = static_cast<std::uint64_t>(tally.calm * (2 * empty_after + extra_now) -
                                              tally.own_extra + sum_extra);
    return totals;
}

}  // namespace menrak
