// Light stones kept: what a light stone of the untracked side does to the replies' tally, worked
// out once for every point on the board a call at depth four stands on, and taken over by the
// calls at depth two below it, on that board plus the one stone of the call at depth three.
//
// Where that stone (the first) and the light stone (the second) meet, the kept work holds for
// every point but a few: the points the first stone touched (whose keys or sum it changed) that
// the second stone reaches, and the points whose slots name a cell the keys of which both stones
// change (a shared cell). Those points have their part worked out afresh: the kept part taken
// out, the part on this board put in, with the slots that name a shared cell worked out for the
// four boards (without either stone, with one, with the other, with both).

#include <bit>
#include <cassert>

#include "ai/shape_board_effects.h"

namespace menrak {

using namespace effects;

void ShapeBoard::Effects::KeptPoint::Add(const Sum& sum, bool reply, bool quiet, int flags,
                                         int sign) {
    if (!reply) return;
    replies = static_cast<std::int8_t>(replies + sign);
    if (sum.Field(kForcing) > 0) return;
    calm = static_cast<std::int8_t>(calm + sign);
    own_quiet = static_cast<std::int8_t>(own_quiet + (quiet ? sign : 0));
    own_extra = static_cast<std::int8_t>(own_extra + sign * flags);
    lanes.Add(sum, sign);
}

void ShapeBoard::Effects::KeptPoint::AddTo(Tally& tally, int sign) const {
    tally.replies += sign * replies;
    tally.calm += sign * calm;
    tally.own_quiet += sign * own_quiet;
    tally.own_extra += sign * own_extra;
    tally.lanes.Add(lanes, sign);
}

bool ShapeBoard::StartKeepingLightStones() {
    if (effects_ == nullptr) return false;
    Effects& e = *effects_;
    assert(e.light_point < 0);
    PrepareLightBase();
    e.kept_points.clear();
    return true;
}

void ShapeBoard::KeepLightStone(int point) {
    Effects& e = *effects_;
    assert(e.light_point < 0 && Cell(point) == EMPTY);
    const std::uint64_t board = e.marks.empty() ? e.root_board : e.marks.back().board;
    const int stone_side = Opponent(e.side);
    Effects::Kept& kept = e.kept[point];
    kept.first = e.kept_points.size();
    kept.placing = ChangeOfPlacing(point, stone_side);
    PointSet reach;
    Effects::Tally after;
    {
        const TrialStone stone(*this, point, stone_side, TrialStone::kLight);
        after = e.LightTally(*this, true, &reach, &e.kept_points, nullptr);
    }
    kept.change = after;
    kept.change.AddCounts(e.base, -1);
    kept.change.forced = after.forced.Without(after.forced.Without(reach));
    kept.reach = reach;
    e.kept_board[point] = board;
}

// The forced replies under a kept light stone that nothing it reaches was touched around: the
// board's own out of its reach, and those the stone leaves within it.
PointSet ShapeBoard::Effects::ForcedUnder(const Kept& kept) const {
    PointSet forced = base.forced.Without(kept.reach);
    forced |= kept.change.forced;
    return forced;
}

// The tally under such a light stone: the board's own with the stone's change.
ShapeBoard::Effects::Tally ShapeBoard::Effects::TallyUnder(const Kept& kept) const {
    Tally tally = base;
    tally.AddCounts(kept.change, 1);
    tally.forced = ForcedUnder(kept);
    return tally;
}

bool ShapeBoard::KeptCovers(int point) {
    if (effects_ == nullptr || LightStonePending()) return false;
    Effects& e = *effects_;
    if (e.marks.empty() || e.kept_board[point] != e.BoardBelowTop() || empty_count_ < 3) {
        return false;
    }
    const Effects::Kept& kept = e.kept[point];
    if (e.marks.back().touched.Intersects(kept.reach)) return false;
    PrepareLightBase();
    return e.ForcedUnder(kept).First() >= 0;
}

ShapeBoard::Counts ShapeBoard::UnplacedCounts(int point, int side) const {
    const Effects::Kept& kept = effects_->kept[point];
    return kept.placing.class_changes >= 0 ? AfterChange(kept.placing) : AfterPlacing(point, side);
}

ShapeBoard::ReplyTotals ShapeBoard::UnplacedTotals(int point, const Counts& after) const {
    const Effects& e = *effects_;
    return e.TotalsOf(after, e.TallyUnder(e.kept[point]));
}

int ShapeBoard::TopClassAmong(const PointSet& points, int side) const {
    for (std::uint64_t present = classes_present_[SideIndex(side)]; present != 0;) {
        const int c = std::bit_width(present) - 1;
        if (in_class_[SideIndex(side)][c].Intersects(points)) return c;
        present &= ~(std::uint64_t{1} << c);
    }
    return -1;
}

// The points out of the stone's reach keep their classes; those within have theirs worked out.
int ShapeBoard::TopClassAmongAfter(const PointSet& points, int side, int stone,
                                   int stone_side) const {
    const PointSet far = points.Without(Stars()[stone]);
    int top = far.First() >= 0 ? TopClassAmong(far, side) : -1;
    const int stone_grid = kGridOfPoint[stone];
    const int digit = DigitOf(stone_side);
    points.Without(far).ForEach([&](int point) {
        if (point == stone) return;  // a stone's point is no reply
        const int grid = kGridOfPoint[point];
        const int slot = SlotOf(stone_grid, grid);
        const int key = key_[grid][slot / 8];
        const std::uint32_t shapes =
            shapes_[grid] + table_[key + digit * kDigitWeight[slot % 8]] - table_[key];
        top = std::max(top, score_class::Of(shape::OfSide(shapes, side)));
    });
    return top;
}

// The tally under the light stone from the kept work, when there is kept work for it on the
// board below the last stone placed: false when there is none, when the two stones share so many
// cells that working the tally out from the start costs less, or when no reply is forced under
// the stone (a call with no forced reply goes on to bound its replies from the class patches
// that working the tally out finds on its way, so there that is cheaper).
bool ShapeBoard::Effects::KeptTally(const ShapeBoard& board, Tally& tally) const {
    const int q = light_point;
    if (marks.empty() || kept_board[q] != BoardBelowTop()) return false;
    const Mark& top = marks.back();
    PointSet shared = top.keyed;
    shared &= Stars()[q];
    if (shared.Count() > kMostSharedCells) return false;
    const Kept& kept = this->kept[q];
    tally = TallyUnder(kept);
    if (tally.forced.First() < 0) return false;
    PointSet afresh = top.touched;
    afresh &= kept.reach;
    if (afresh.First() < 0) return true;
    Sum corrections[kPointCount];
    const PointSet corrected = CorrectSharedCells(board, shared, corrections);
    afresh |= corrected;
    Retally(board, kept, afresh, corrected, corrections, tally);
    return true;
}

// For the slots that name a shared cell: what each slot says on each of the four boards
// (without either stone, with the first, with the light one, with both), and from that the
// change of each point's sum from the light stone on this board less that on the kept board,
// into corrections; returns the points corrected.
PointSet ShapeBoard::Effects::CorrectSharedCells(const ShapeBoard& board, const PointSet& shared,
                                                 Sum corrections[kPointCount]) const {
    const FourBoards four = FourBoardsOf(board);
    PointSet corrected;
    shared.ForEach([&](int cell) {
        const int grid = kGridOfPoint[cell];
        std::uint16_t keys[4][4];
        four.KeysOf(board, cell, keys);
        // The cell is a stone where it is the light stone's point (with it) or the first's.
        const bool open[4] = {cell != four.light && cell != four.first, cell != four.first,
                              cell != four.light, true};
        std::uint32_t shapes[4];
        std::uint32_t counts[4];
        for (int b = 0; b < 4; ++b) {
            shapes[b] = 0;
            for (int line = 0; line < 4; ++line)
                shapes[b] += board.table_[keys[b][line]];
            counts[b] = CountsOf(shapes[b]);
        }
        for (int line = 0; line < 4; ++line) {
            int changing[4];
            int any = 0;
            for (int b = 0; b < 4; ++b) {
                changing[b] = open[b] ? ChangingDigits()[keys[b][line]][digit - 1] : 0;
                any |= changing[b];
            }
            for (; any != 0; any &= any - 1) {
                const int j = std::countr_zero(static_cast<unsigned>(any));
                const int point_grid = grid + kStepOfDigit[j] * kLineStep[line];
                const int point = kPointOfGrid[point_grid];
                if (point < 0 || board.cell_[point_grid] != EMPTY) continue;
                Sum says[4];
                for (int b = 0; b < 4; ++b) {
                    std::uint32_t word = slot::kUnchanged;
                    if ((changing[b] >> j & 1) != 0) {
                        const int key = keys[b][line];
                        word = ChangeOf(
                            counts[b],
                            CountsOf(shapes[b] + board.table_[key + digit * kDigitWeight[j]] -
                                     board.table_[key]));
                    }
                    says[b] = Sum::Spread(word);
                }
                if (!corrected.Test(point)) {
                    corrected.Set(point);
                    corrections[point] = {};
                }
                corrections[point] +=
                    says[kBoth] - says[kFirstOnly] - says[kLightOnly] + says[kNeither];
            }
        }
    });
    return corrected;
}

ShapeBoard::Effects::FourBoards ShapeBoard::Effects::FourBoardsOf(const ShapeBoard& board) const {
    FourBoards four;
    four.first = marks.back().point;
    four.light = light_point;
    four.first_grid = kGridOfPoint[four.first];
    four.light_grid = kGridOfPoint[four.light];
    four.first_digit = board.cell_[four.first_grid];
    four.light_digit = board.cell_[four.light_grid];
    return four;
}

// The keys of the cell's four lines on each of the four boards: as they stand (both stones),
// then without the light stone, without the first stone, and without either.
void ShapeBoard::Effects::FourBoards::KeysOf(const ShapeBoard& board, int cell,
                                             std::uint16_t keys[4][4]) const {
    const int grid = kGridOfPoint[cell];
    const int first_slot = SlotOf(first_grid, grid);
    const int light_slot = SlotOf(light_grid, grid);
    for (int line = 0; line < 4; ++line) {
        const int both = board.key_[grid][line];
        const int light_part = light_slot >= 0 && light_slot / 8 == line
                                   ? light_digit * kDigitWeight[light_slot % 8]
                                   : 0;
        const int first_part = first_slot >= 0 && first_slot / 8 == line
                                   ? first_digit * kDigitWeight[first_slot % 8]
                                   : 0;
        keys[kBoth][line] = static_cast<std::uint16_t>(both);
        keys[kFirstOnly][line] = static_cast<std::uint16_t>(both - light_part);
        keys[kLightOnly][line] = static_cast<std::uint16_t>(both - first_part);
        keys[kNeither][line] = static_cast<std::uint16_t>(both - light_part - first_part);
    }
}

// The points worked out afresh: their kept part out of the tally, their part on this board in,
// with the light stone's change of their sum as kept, corrected where corrected says.
void ShapeBoard::Effects::Retally(const ShapeBoard& board, const Kept& kept, const PointSet& afresh,
                                  const PointSet& corrected, const Sum corrections[kPointCount],
                                  Tally& tally) const {
    const int placer = SideIndex(side);
    const int other = 1 - placer;
    const PointSet replies = board.empty_.Without(board.in_class_[other][score_class::kQuiet]);
    afresh.ForEach([&](int point) {
        Sum light{};
        if (kept.reach.Test(point)) {
            const KeptPoint& part = kept_points[kept.first + kept.reach.CountBelow(point)];
            part.AddTo(tally, -1);
            light = part.light;
        }
        tally.forced.Clear(point);
        Sum sum = this->sum[point];
        tally.Add(point, sum, base_replies.Test(point), base_quiet.Test(point), base_flags[point],
                  -1);
        sum += light;
        if (corrected.Test(point)) sum += corrections[point];
        tally.Add(point, sum, replies.Test(point),
                  board.in_class_[placer][score_class::kQuiet].Test(point),
                  ExtraFlagsOf(board, point), 1);
    });
}

}  // namespace menrak
