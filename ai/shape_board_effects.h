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
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ai/score_class.h"
#include "ai/shape_board.h"

namespace menrak {

// "point (x, y)" in board coordinates, for the messages of Verify.
inline std::string PointName(int point) {
    return "point (" + std::to_string(PointX(point)) + ", " + std::to_string(PointY(point)) + ")";
}

namespace effects {

inline constexpr int kSlots = 32;  // slot = line * 8 + j: the cell -kStepOfDigit[j] steps away

// The counts of a cell that a reply needs: whether the cell is quiet (class 0) for the tracked
// side, how many draws its two point scores make for large terms, and how many of the six forced
// flags it carries (five, two fours, four and three, for either side).
enum Count { kQuietPlacer, kTermDraws, kForcing };
inline constexpr int kCountFields = 3;

// A slot's word: the change of those counts that the stone would make, each in a 4-bit field with
// 8 added so that a change of -7..7 keeps to its field, and above them the tracked side's class
// of the cell after the stone (0 where the stone does not change the cell's share of the line).
// A cell's counts as they stand take the same form, without the 8.
namespace slot {
inline constexpr int kFieldBits = 4;
inline constexpr int kFieldBias = 8;
inline constexpr std::uint32_t kBias = [] {
    std::uint32_t bias = 0;
    for (int f = 0; f < kCountFields; ++f)
        bias |= std::uint32_t{kFieldBias} << kFieldBits * f;
    return bias;
}();
inline constexpr int kClassShift = 24;
inline constexpr std::uint32_t kChangeMask = (std::uint32_t{1} << kClassShift) - 1;
static_assert(kCountFields * kFieldBits <= kClassShift && score_class::kCount <= 256,
              "the counts and the class after must fit a slot's word");
static_assert(1 + 2 * score_class::kMostTermDraws < kFieldBias && 6 < kFieldBias,
              "a cell's counts must change by less than the 8 added to each field");

// The word of a slot whose stone changes nothing.
inline constexpr std::uint32_t kUnchanged = kBias;

constexpr std::uint32_t CountsWithClass(std::uint32_t counts, int class_after) {
    return counts + (static_cast<std::uint32_t>(class_after) << kClassShift);
}
// The change from a cell's counts before the stone to those after it, with the class after.
constexpr std::uint32_t Change(std::uint32_t was, std::uint32_t now) {
    return now + kBias - (was & kChangeMask);
}
constexpr int ClassAfter(std::uint32_t word) {
    return static_cast<int>(word >> kClassShift);
}
constexpr bool SameChange(std::uint32_t a, std::uint32_t b) {
    return ((a ^ b) & kChangeMask) == 0;
}
}  // namespace slot

// The sum of the words of a point's 32 slots (or a difference of such sums): each count's
// field in 16 bits of one word, 8 per slot added. Sums of many points are added in Lanes.
struct Sum {
    std::uint64_t word;  // left unset when made without {}: arrays of sums are filled as needed

    static constexpr int kFieldBits = 16;
    static constexpr int kBias = kSlots * slot::kFieldBias;
    static_assert(kCountFields * kFieldBits <= 64 && kSlots * 15 < 1 << kFieldBits,
                  "a sum's fields must hold 32 slots' fields");

    // The change's fields of a slot word, each in its 16 bits.
    static constexpr Sum Spread(std::uint32_t slot_word) {
        std::uint64_t word = 0;
        for (int f = 0; f < kCountFields; ++f) {
            word |= static_cast<std::uint64_t>(slot_word >> slot::kFieldBits * f & 15)
                    << kFieldBits * f;
        }
        return {word};
    }
    // A count's change over the 32 slots.
    int Field(int f) const { return static_cast<int>(word >> kFieldBits * f & 0xFFFF) - kBias; }
    Sum& operator+=(const Sum& other) {
        word += other.word;
        return *this;
    }
    Sum& operator-=(const Sum& other) {
        word -= other.word;
        return *this;
    }
    friend Sum operator+(Sum a, const Sum& b) { return a += b; }
    friend Sum operator-(Sum a, const Sum& b) { return a -= b; }
    bool operator==(const Sum&) const = default;
};

// Sums of many points' Sums, added with a sign each, in 32-bit lanes: even holds fields 0 and 2,
// odd field 1. The words add modulo 2^64, so a lane may borrow from the next on the way, and
// every lane is right once the sum it holds is a true one (at least 0, less than 2^32).
struct Lanes {
    std::uint64_t even = 0;
    std::uint64_t odd = 0;

    static constexpr std::uint64_t kEvenFields = 0x0000FFFF0000FFFFULL;
    static_assert(kCountFields <= 4, "the lanes hold four fields");

    void Add(const Sum& sum, int sign) {
        const std::uint64_t e = sum.word & kEvenFields;
        const std::uint64_t o = sum.word >> Sum::kFieldBits & kEvenFields;
        even += sign > 0 ? e : 0 - e;
        odd += sign > 0 ? o : 0 - o;
    }
    void Add(const Lanes& other, int sign) {
        even += sign > 0 ? other.even : 0 - other.even;
        odd += sign > 0 ? other.odd : 0 - other.odd;
    }
    // A count's total over sums of this many points.
    std::int64_t Field(int f, std::int64_t points) const {
        const std::uint64_t word = f % 2 == 0 ? even : odd;
        return static_cast<std::int64_t>(word >> 32 * (f / 2) & 0xFFFFFFFF) - points * Sum::kBias;
    }
};

// A side's counts (for the tracked side without its quiet field), and its class apart from its
// open twos, looked up by its class key (shape::ClassKey).
struct SideCounts {
    std::uint32_t counts;
    int class_base;
};
inline constexpr std::array<SideCounts, shape::kClassKeyCount> kSideCounts = [] {
    std::array<SideCounts, shape::kClassKeyCount> all{};
    for (int key = 0; key < shape::kClassKeyCount; ++key) {
        const int info = kClassAndFlagsOfKey[key];
        const int c = info & ShapeBoard::kClassMask;
        const int flags = info >> ShapeBoard::kFlagShift;
        const std::uint32_t forcing =
            std::popcount(static_cast<unsigned>(flags & ShapeBoard::kForcedFlags));
        const std::uint32_t draws = static_cast<std::uint32_t>(score_class::TermDraws(c));
        all[key] = {draws << slot::kFieldBits * kTermDraws | forcing << slot::kFieldBits * kForcing,
                    c};
    }
    return all;
}();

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

}  // namespace effects

struct ShapeBoard::Effects {
    int side = 0;
    int digit = 0;  // the tracked side's digit in a line key
    // Per point and slot: how the cell's counts would change, biased.
    std::uint32_t change[kPointCount][effects::kSlots];
    // Per point: the sum of its 32 changes.
    effects::Sum sum[kPointCount];
    // Per point: the highest class after of its 32 slots, where rise_stale does not hold it: a
    // memo of RisesTo, which alone reads it (worked out when asked, since the slots of most
    // points stay as they are; Store and Restore mark what they change as stale).
    mutable std::uint8_t rises_to[kPointCount];
    mutable PointSet rise_stale;
    int RisesTo(int point) const {
        if (rise_stale.Test(point)) {
            std::uint32_t most = 0;
            for (int k = 0; k < effects::kSlots; ++k)
                most = std::max(most, change[point][k]);
            rises_to[point] = static_cast<std::uint8_t>(effects::slot::ClassAfter(most));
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
    // A stone placed lightly and the cells whose keys it changed (light), to be followed on
    // demand.
    int light_point = -1;
    // The keys (along the stone's line) and the shapes of the 32 cells the light stone's keys
    // reach, in the order of AddDigit, as they were before it: taking the stone back puts them
    // back and returns the EMPTY points among them to their sets.
    struct Snapshot {
        std::uint16_t keys[32];
        std::uint32_t shapes[32];
    } before_light;

    // The replies of a call at depth two added up: how many, how many find no forced point
    // ("calm"), the calm ones' sums added up, how many
    // of them are quiet for the tracked side and how many draw flags they hold, and the others.
    struct Tally {
        std::int64_t replies = 0;
        std::int64_t calm = 0;
        effects::Lanes lanes;
        std::int64_t own_quiet = 0;
        std::int64_t own_extra = 0;
        PointSet forced;
        void Add(int point, const effects::Sum& sum, bool reply, bool quiet, int flags, int sign);
        // Adds or takes away other's counts, its forced points apart.
        void AddCounts(const Tally& other, int sign);
    };
    struct KeptPoint;
    Tally LightTally(const ShapeBoard& board, bool every_point, PointSet* reach,
                     std::vector<KeptPoint>* points, ClassPatches* patches) const;
    // LightTally's steps: what the light stone changes of the points' sums, and the tally
    // from it.
    struct LightChanges {
        PointSet changed;
        effects::Sum sum[kPointCount];
    };
    void FindLightChanges(const ShapeBoard& board, const PointSet& wanted, LightChanges& found,
                          ClassPatches* patches) const;
    Tally RetallyUnderLight(const ShapeBoard& board, const PointSet& replies,
                            const LightChanges& light, PointSet* reach,
                            std::vector<KeptPoint>* points) const;
    bool KeptTally(const ShapeBoard& board, Tally& tally) const;
    // KeptTally's steps where the first stone (the last placed) and the light stone meet, and
    // the four boards it compares there: with both stones, with the first only, with the light
    // stone only, with neither.
    enum FourBoard { kBoth, kFirstOnly, kLightOnly, kNeither };
    struct FourBoards {
        int first, light;
        int first_grid, light_grid;
        int first_digit, light_digit;
        void KeysOf(const ShapeBoard& board, int cell, std::uint16_t keys[4][4]) const;
    };
    FourBoards FourBoardsOf(const ShapeBoard& board) const;
    PointSet CorrectSharedCells(const ShapeBoard& board, const PointSet& shared,
                                effects::Sum corrections[kPointCount]) const;
    struct Kept;
    void Retally(const ShapeBoard& board, const Kept& kept, const PointSet& afresh,
                 const PointSet& corrected, const effects::Sum corrections[kPointCount],
                 Tally& tally) const;
    // Above this many cells whose keys both stones change, KeptTally leaves the tally to
    // LightTally: correcting the shared cells then costs more than working it out. Measured with
    // bench --depth 4 on the scattered boards (processor time, all 20 searches, a busy machine):
    // 1.29 s with a limit of 20, 1.03 s with 6, 0.90 s with 3 and 0.93 s with 1.
    static constexpr int kMostSharedCells = 3;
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
    KeyChange light[32];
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
        effects::Sum light{};
        std::int8_t replies = 0;
        std::int8_t calm = 0;
        std::int8_t own_quiet = 0;
        std::int8_t own_extra = 0;
        effects::Lanes lanes;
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
        const effects::SideCounts& placer = effects::kSideCounts[shape::ClassKey(placer_shapes)];
        const effects::SideCounts& other = effects::kSideCounts[shape::ClassKey(other_shapes)];
        const int placer_class = placer.class_base + shape::Twos(placer_shapes);
        const std::uint32_t quiet = placer_class == score_class::kQuiet ? 1 : 0;
        return effects::slot::CountsWithClass(
            placer.counts + other.counts +
                (quiet << effects::slot::kFieldBits * effects::kQuietPlacer),
            placer_class);
    }
    // The change of a slot from the counts of its cell before and after the stone: the counts'
    // change, biased, and the class after.
    static std::uint32_t ChangeOf(std::uint32_t was, std::uint32_t now) {
        return effects::slot::Change(was, now);
    }

    void Store(int point, int slot, std::uint32_t next) {
        std::uint32_t& stored = change[point][slot];
        if (stored == next) return;
        if (!marks.empty()) {
            log.push_back(
                {static_cast<std::uint16_t>(point * effects::kSlots + slot), stored, sum[point]});
            if (!effects::slot::SameChange(stored, next)) marks.back().touched.Set(point);
        }
        if (effects::slot::ClassAfter(stored) != effects::slot::ClassAfter(next)) {
            rise_stale.Set(point);
        }
        sum[point] += effects::Sum::Spread(next) - effects::Sum::Spread(stored);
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
