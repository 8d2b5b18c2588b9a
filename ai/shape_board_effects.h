#pragma once

// What a stone of one side would do, kept for every EMPTY point of a ShapeBoard.
//
// A search at depth two asks, for each of its replies, what the board would look like after one
// more stone of its side: AfterPlacing works that out from the 32 cells the stone's keys reach,
// a few hundred operations, and a depth-four search asks it millions of times. Most of the answer
// is the same from one question to the next, since a stone placed or taken between two questions
// changes the keys of only 32 cells. So for every EMPTY point p and every slot of its 32 (a line
// and a step along it) the effect that a stone on p would have on the cell in that slot is kept:
// the change of the counts a reply needs; and per point the sum of those changes. A call at depth
// two then adds up its replies' sums rather than working out each reply.
//
// A stone placed or taken changes the effects that name the cells it reaches: all 32 slots that
// name a cell whose shapes changed, the 8 slots along the stone's line that name a cell whose key
// alone did, and the slots that name the stone's own point. While a stone placed stands, every
// change is logged, and taking the stone back replays the log backwards.
//
// Invariant: for every EMPTY point p and slot, change holds what VisitEffectsOf works out from
// the cells as they are now, and sum[p] is the sum of p's 32 changes. Entries of occupied
// points are left as they were when the point was taken, and come back when it is EMPTY again.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ai/score_class.h"
#include "ai/shape_board.h"

namespace menrak {

namespace effects {

inline constexpr int kSlots = 32;  // slot = line * 8 + j: the cell -kStepOfDigit[j] steps away

// The counts of a cell that a reply needs, four bits each of a 32-bit value, in this order: class
// 0 for the tracked side, an open three for it, exactly one four for it, the same two for the
// other side, and how many of the six forced flags (five, two fours, four and three, per side).
enum Count {
    kQuietPlacer,
    kThreePlacer,
    kSingleFourPlacer,
    kThreeOther,
    kSingleFourOther,
    kForcing
};
inline constexpr int kCountFields = 6;

// A change of those counts is stored with 8 added to every 4-bit field, so that the fields of a
// change (-6..6 each) stay apart; and the sums of 32 changes in 16-bit fields, lanes 0-3 in the
// first word and 4-5 in the second.
inline constexpr std::uint32_t kBias = 0x888888;
// Above the 24 bits of the biased change, a slot holds the tracked side's class of the cell after
// the stone, where the stone changes the cell's share of the line (0 where it does not).
inline constexpr int kClassShift = 24;
inline constexpr std::uint32_t kChangeMask = (std::uint32_t{1} << kClassShift) - 1;
inline constexpr int kSumBias = kSlots * 8;

struct Sum {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

inline Sum Spread(std::uint32_t fields) {
    const std::uint64_t f = fields;
    return {(f & 0xF) | (f & 0xF0) << 12 | (f & 0xF00) << 24 | (f & 0xF000) << 36,
            (f >> 16 & 0xF) | (f >> 20 & 0xF) << 16};
}

inline int Field(const Sum& sum, int field) {
    const std::uint64_t word = field < 4 ? sum.low : sum.high;
    return static_cast<int>(word >> (16 * (field % 4)) & 0xFFFF) - kSumBias;
}

// Flags that make a point forced: kFive, kDoubleFour, kFourThree.
inline constexpr int kForcedFlags = 7;

// The counts that a side's flags give, for the tracked side and for the other.
constexpr std::array<std::uint32_t, 32> CountsOfFlags(bool placer) {
    std::array<std::uint32_t, 32> counts{};
    for (int flags = 0; flags < 32; ++flags) {
        const std::uint32_t three = (flags >> ShapeBoard::kThree) & 1;
        const std::uint32_t four1 = (flags >> ShapeBoard::kSingleFour) & 1;
        std::uint32_t forcing = 0;
        for (int f = 0; f < 3; ++f)
            forcing += (flags & kForcedFlags) >> f & 1;
        counts[flags] = three << 4 * (placer ? kThreePlacer : kThreeOther) |
                        four1 << 4 * (placer ? kSingleFourPlacer : kSingleFourOther) |
                        forcing << 4 * kForcing;
    }
    return counts;
}
// A side's class apart from its open twos (bits 0-5) and its counts (from bit 8), looked up by
// the side's fours and threes (the low 9 bits of its shapes) and whether it makes five (bit 9).
constexpr std::array<std::uint32_t, 1024> SideInfo(bool placer) {
    std::array<std::uint32_t, 1024> info{};
    const std::array<std::uint32_t, 32> counts = CountsOfFlags(placer);
    for (int index = 0; index < 1024; ++index) {
        const int fours = std::min(index & 31, 2);
        const int threes = std::min(index >> 5 & 15, 2);
        const int five = index >> 9;
        const int packed = kClassAndFlags[(fours * 3 + threes) * 2 + five];
        info[index] = static_cast<std::uint32_t>(packed & ShapeBoard::kClassMask) |
                      counts[packed >> ShapeBoard::kFlagShift] << 8;
    }
    return info;
}
inline constexpr std::array<std::uint32_t, 1024> kPlacerInfo = SideInfo(true);
inline constexpr std::array<std::uint32_t, 1024> kOtherInfo = SideInfo(false);

// Per line key and side (index digit - 1): bit j is set when a stone of the side on the EMPTY
// cell of digit j changes the line's share, that is when a slot can name the cell as changed.
const std::array<std::array<std::uint8_t, 2>, kLineKeyCount>& ChangingDigits();
// The points within four steps of each point on its four lines, the point itself included.
const std::array<PointSet, kPointCount>& Stars();

// Where a stone lies on the lines of a cell: line * 8 + the digit of the cell's key it is, for
// every difference of flat indices within four steps on a line, or -1.
inline constexpr int kFarthest = 4 * (kGridSize + 1);
inline constexpr std::array<std::int8_t, 2 * kFarthest + 1> kSlotOfDifference = [] {
    std::array<std::int8_t, 2 * kFarthest + 1> slot{};
    slot.fill(-1);
    for (int line = 0; line < 4; ++line) {
        for (int j = 0; j < 8; ++j)
            slot[kFarthest + kStepOfDigit[j] * kLineStep[line]] =
                static_cast<std::int8_t>(line * 8 + j);
    }
    return slot;
}();

inline int SlotOf(int stone_grid, int cell_grid) {
    const int difference = stone_grid - cell_grid;
    if (difference < -kFarthest || difference > kFarthest) return -1;
    return kSlotOfDifference[kFarthest + difference];
}

inline int SideIndex(std::uint32_t side_shapes) {
    return static_cast<int>(side_shapes & 0x1FF) | (side_shapes >> shape::kFivesShift != 0) << 9;
}

}  // namespace effects

struct ShapeBoard::Effects {
    int side = 0;
    int digit = 0;  // the tracked side's digit in a line key
    // Per point and slot: how the cell's counts would change, biased.
    std::uint32_t change[kPointCount][effects::kSlots];
    // Per point: the sum of its 32 changes.
    effects::Sum sum[kPointCount];
    // Per point: the highest class after of its 32 slots, where rise_stale does not hold it
    // (worked out when asked, since the slots of most points stay as they are).
    mutable std::uint8_t rises_to[kPointCount];
    mutable PointSet rise_stale;
    int RisesTo(int point) const {
        if (rise_stale.Test(point)) {
            std::uint32_t most = 0;
            for (int k = 0; k < effects::kSlots; ++k)
                most = std::max(most, change[point][k]);
            rises_to[point] = static_cast<std::uint8_t>(most >> effects::kClassShift);
            rise_stale.Clear(point);
        }
        return rises_to[point];
    }

    struct Saved {
        std::uint16_t entry;  // point * kSlots + slot
        std::uint32_t change;
        effects::Sum sum;
    };
    std::vector<Saved> log;
    // A stone placed lightly and the cells whose keys it changed, to be followed on demand.
    struct LightChange {
        int grid;
        int line;
        int old_key;
        ShapesChange shapes_changed;
    };
    int light_point = -1;
    std::uint64_t light_number = 0;  // counts the light stones placed
    // The slots whose class the light stone changes (class after the tracked side's stone), as
    // LightTally finds them on its way, for TopClassesAfterReplies: kept for the light stone
    // numbered patches_of. A light stone changes at most 32 + 32 * 32 slots.
    struct ClassPatch {
        std::int16_t point;
        std::int8_t slot;
        std::int8_t class_after;
    };
    mutable ClassPatch patches[effects::kSlots + 32 * effects::kSlots];
    mutable int patch_count = 0;
    mutable std::uint64_t patches_of = 0;
    // The keys (along the stone's line) and the shapes of the 32 cells the light stone's keys
    // reach, in the order of AddDigit, as they were before it: taking the stone back puts them
    // back and returns the EMPTY points among them to their sets.
    struct Snapshot {
        std::uint16_t keys[32];
        std::uint32_t shapes[32];
    } before_light;

    // The replies of a call at depth two added up: how many, how many find no forced point
    // ("calm"), the calm ones' sums in 32-bit lanes (fields 0 and 2, 1 and 3, 4 and 5), how many
    // of them are quiet for the tracked side and how many draw flags they hold, and the others.
    struct Tally {
        std::int64_t replies = 0;
        std::int64_t calm = 0;
        std::uint64_t lanes[3] = {0, 0, 0};
        std::int64_t own_quiet = 0;
        std::int64_t own_extra = 0;
        PointSet forced;
        void Add(int point, const effects::Sum& sum, bool reply, bool quiet, int flags, int sign);
        // Adds or takes away other's counts, its forced points apart.
        void AddCounts(const Tally& other, int sign);
    };
    struct KeptPoint;
    Tally LightTally(const ShapeBoard& board, bool every_point, PointSet* reach,
                     std::vector<KeptPoint>* points) const;
    bool KeptTally(const ShapeBoard& board, Tally& tally) const;
    // The totals from the tally, for a board with these counts.
    ReplyTotals TotalsOf(const Counts& counts, const Tally& tally) const;
    // The flags of the point that its own stone takes away from the counts of the draws.
    int ExtraFlagsOf(const ShapeBoard& board, int point) const;
    Tally TallyReplies(const ShapeBoard& board) const;
    // Changes whenever the effects or the board change other than by a light stone; the tally
    // of the board under light stones and what it was made of are kept for that version.
    std::uint64_t version = 0;
    std::uint64_t base_version = ~std::uint64_t{0};
    Tally base;
    PointSet base_replies;
    PointSet base_quiet;
    std::int8_t base_flags[kPointCount];
    LightChange light[32];
    // The moves between sets that the light stone made, undone in turn when it goes.
    struct LightMove {
        std::int16_t point;
        std::int8_t side;
        std::int16_t was;
        std::int16_t now;
    };
    LightMove light_moves[64];
    int light_move_count = 0;
    int light_count = 0;
    // The stones placed since the effects were worked out afresh, each with where its part of
    // the log begins, the number of the board it makes, and the points it touched: those within
    // its reach and those whose sum it changed.
    struct Mark {
        int point;
        std::size_t log_begin;
        std::uint64_t board;
        PointSet keyed;  // the EMPTY points whose keys the stone changed, and its own point
        PointSet touched;
    };
    std::vector<Mark> marks;
    // Every board the effects have stood for gets its own number; a board that a stone taken
    // back returns to gets its number back.
    std::uint64_t root_board = 0;
    std::uint64_t next_board = 1;
    std::uint64_t BoardBelowTop() const {
        return marks.size() >= 2 ? marks[marks.size() - 2].board : root_board;
    }

    // One point's part in what a kept light stone does: the change of its sum, and the change
    // of what it adds to the tally (the forced points apart), in the fields of Tally::Add.
    struct KeptPoint {
        effects::Sum light;
        std::int8_t replies = 0;
        std::int8_t calm = 0;
        std::int8_t own_quiet = 0;
        std::int8_t own_extra = 0;
        std::int16_t fields[effects::kCountFields] = {};
        // What Tally::Add does with these, less the forced points.
        void Add(const effects::Sum& sum, bool reply, bool quiet, int flags, int sign);
        void AddTo(Tally& tally, int sign) const;
    };
    // What a light stone of the other side would do to the tally on one board (kept_board):
    // the change of the counts, the points whose part in the tally it can change (reach), those
    // of them whose replies it leaves forced (change.forced), and each reach point's part, from
    // kept_points[first] on in scan order.
    struct Kept {
        Tally change;
        PointSet reach;
        std::size_t first = 0;
        CountsChange placing;  // what the stone does to the counts
    };
    std::uint64_t kept_board[kPointCount] = {};
    Kept kept[kPointCount];
    std::vector<KeptPoint> kept_points;
    PointSet ForcedUnder(const Kept& kept) const;
    Tally TallyUnder(const Kept& kept) const;

    // A cell's counts when its shapes are these, with the tracked side's class above them.
    std::uint32_t CountsOf(std::uint32_t shapes) const {
        const std::uint32_t placer_shapes = shape::OfSide(shapes, side);
        const std::uint32_t other_shapes = shape::OfSide(shapes, Opponent(side));
        const std::uint32_t placer = effects::kPlacerInfo[effects::SideIndex(placer_shapes)];
        const std::uint32_t other = effects::kOtherInfo[effects::SideIndex(other_shapes)];
        const std::uint32_t placer_class = (placer & 0xFF) + shape::Twos(placer_shapes);
        return (placer >> 8) + (other >> 8) + (placer_class == 0 ? 1 : 0) +
               (placer_class << effects::kClassShift);
    }
    // The change of a slot from the counts of its cell before and after the stone: the counts'
    // change, biased, and the class after.
    static std::uint32_t ChangeOf(std::uint32_t was, std::uint32_t now) {
        return now + effects::kBias - (was & effects::kChangeMask);
    }

    void Store(int point, int slot, std::uint32_t next) {
        std::uint32_t& stored = change[point][slot];
        if (stored == next) return;
        if (!marks.empty()) {
            log.push_back(
                {static_cast<std::uint16_t>(point * effects::kSlots + slot), stored, sum[point]});
            if (((stored ^ next) & effects::kChangeMask) != 0) marks.back().touched.Set(point);
        }
        if (((stored ^ next) >> effects::kClassShift) != 0) rise_stale.Set(point);
        const effects::Sum add = effects::Spread(next);
        const effects::Sum remove = effects::Spread(stored);
        sum[point].low += add.low - remove.low;
        sum[point].high += add.high - remove.high;
        stored = next;
    }

    // Puts back what the log holds from begin on, the latest first.
    void Restore(std::size_t begin) {
        for (std::size_t i = log.size(); i > begin; --i) {
            const Saved& saved = log[i - 1];
            const int point = saved.entry / effects::kSlots;
            const int slot = saved.entry % effects::kSlots;
            change[point][slot] = saved.change;
            sum[point] = saved.sum;
            rise_stale.Set(point);
        }
        log.resize(begin);
    }
};

}  // namespace menrak
