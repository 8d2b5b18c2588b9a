#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ai/line_patterns.h"
#include "ai/point_set.h"
#include "ai/score_class.h"
#include "board/board.h"

namespace menrak {

// A side is BLACK (1) or WHITE (2), as on the board; what is kept per side is an array of two,
// indexed by the side's index, 0 or 1. Names say which: side, o and stone_side hold sides, s,
// placer and other hold indices.
constexpr int SideIndex(int side) {
    return side - 1;
}
constexpr int SideOfIndex(int s) {
    return s + 1;
}

// Where each point's cell lies when the 27 x 27 cells are laid out flat, x * 27 + y.
inline constexpr std::array<int, kPointCount> kGridOfPoint = [] {
    std::array<int, kPointCount> grid{};
    for (int p = 0; p < kPointCount; ++p)
        grid[p] = PointX(p) * kGridSize + PointY(p);
    return grid;
}();

inline constexpr int kGridCells = kGridSize * kGridSize;

// The point of each cell when the cells are laid out flat, -1 on the margin.
inline constexpr std::array<std::int16_t, kGridCells> kPointOfGrid = [] {
    std::array<std::int16_t, kGridCells> point{};
    point.fill(-1);
    for (int p = 0; p < kPointCount; ++p)
        point[kGridOfPoint[p]] = static_cast<std::int16_t>(p);
    return point;
}();

// Along the four lines one step moves the flat cell index by these amounts: horizontal (E),
// vertical (S), diagonal (SE), anti-diagonal (NE).
inline constexpr int kLineStep[4] = {kGridSize, 1, kGridSize + 1, kGridSize - 1};

// Digit j of a line key is the cell this many steps from the point.
inline constexpr int kStepOfDigit[8] = {-4, -3, -2, -1, 1, 2, 3, 4};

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
// - the effects, while TrackStonesOf follows a side: for every EMPTY point, what
//   shape_board_effects.h says, as worked out afresh from the cells (once a light stone's
//   effects are followed).
class ShapeBoard {
  public:
    // The sets kept for each side; each holds EMPTY points only. The first three make a point
    // forced; the rest count the draws of the point score: a point is in the k-th (from 0) when
    // its score draws for more than k large terms.
    enum Flag {
        kFive,        // a stone there completes five
        kDoubleFour,  // two or more fours
        kFourThree,   // a four and an open three
        kFirstTermDraw,
        kFlagCount = kFirstTermDraw + score_class::kMostTermDraws
    };
    static constexpr Flag TermDrawFlag(int k) { return static_cast<Flag>(kFirstTermDraw + k); }
    // How a point's class and flags are packed together: class in bits 0-5, flags from bit 8.
    static constexpr int kFlagShift = 8;
    static constexpr int kClassMask = 63;
    static constexpr int kForcedFlags = 1 << kFive | 1 << kDoubleFour | 1 << kFourThree;
    static_assert(score_class::kCount <= kClassMask + 1 && kFlagShift + kFlagCount <= 15,
                  "a class and its flags are packed in 15 bits");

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
    ~ShapeBoard();
    ShapeBoard(const ShapeBoard&) = default;
    ShapeBoard& operator=(const ShapeBoard&) = default;

    // What TrackStonesOf keeps (shape_board_effects.h).
    struct Effects;

    // Takes over every stone of board.
    void Load(const BoardGrid& board);
    // Whether every cell, margin included, holds what board holds.
    bool Matches(const BoardGrid& board) const;

    // Puts a stone of side (BLACK or WHITE) on the EMPTY point, or takes the stone off the
    // occupied point. Debug builds assert these preconditions: a stone taken off an EMPTY point
    // would shift 32 keys by a digit that is not there.
    void Place(int point, int side);
    void Take(int point);
    // Place for a stone that is taken back before any other is placed, when what is asked
    // meanwhile is Current, TotalReplies or the shapes: the tracked effects are then worked
    // out only as far as TotalReplies needs them, unless FollowEffects asks for all.
    void PlaceLightly(int point, int side);
    void FollowEffects();
    bool LightStonePending() const;

    // Recomputes everything from the cells and compares the derived state with it (see above):
    // empty when all of it holds, else the first invariant found broken and where, such as "key
    // of point (13, 13) on line 2 is 45, the cells give 44" (points in board coordinates, 4..22;
    // lines 0..3 as kLineStep). For tests and debug checks: it costs as much as a few thousand
    // trial stones, and never changes the board.
    std::string Verify() const;
    std::string VerifyEffects() const;
    // Builds with assertions on check every board of this thread with Verify after every
    // changes-th stone placed or taken, and stop at the first that fails; 0, the default, never.
    // Builds without assertions check nothing.
    static void VerifyEvery(int changes);

    Counts Current() const;
    // The counts after a stone of side on the EMPTY point, worked out from the 32 points whose
    // keys it would change, without placing it: what Place then Current would give.
    Counts AfterPlacing(int point, int side) const;
    // The same as a change of the counts that holds on any board where the cells the stone's
    // keys reach are as they are now: of the flags and quiet points, and of the number of
    // points of each class that changes (class_changes -1 when more change than it holds).
    // AfterChange applies it to the board as it stands.
    struct CountsChange {
        static constexpr int kMostClassChanges = 24;
        struct ClassChange {
            std::int8_t side;  // a side index
            std::int8_t class_index;
            std::int8_t change;
        };
        int flagged[2][kFlagCount] = {};
        int quiet[2] = {};
        int class_changes = 0;
        ClassChange classes[kMostClassChanges];
    };
    CountsChange ChangeOfPlacing(int point, int side) const;
    Counts AfterChange(const CountsChange& change) const;

    // Keeps, from now on, for every EMPTY point what a stone of side there would do to each of
    // the 32 points its keys reach (0 stops it). It costs about 165 KB and a few hundred
    // operations per Place, and makes TotalReplies a few operations per reply.
    void TrackStonesOf(int side);
    int TrackedSide() const;

    // For a call at depth two of the tracked side on a board without a forced point: its calls
    // at depth one added up (themselves and their calls at depth 0, their point scores and their
    // draws), and the replies whose call finds a forced point.
    struct ReplyTotals {
        std::uint64_t nodes;
        std::uint64_t evaluations;
        std::uint64_t draws;
        PointSet forced;
    };
    // The slots whose class after (the tracked side's class of the cell after its stone) a light
    // stone changes, as TotalReplies finds them on its way when it works the light stone out.
    struct ClassPatch {
        std::int16_t point;
        std::int8_t slot;
        std::int8_t class_after;
    };
    struct ClassPatches {
        static constexpr int kMost = 32 + 32 * 32;  // the stone's own 32 slots, 32 per cell reached
        bool found = false;
        int count = 0;
        ClassPatch of[kMost];
    };
    // patches, when given, gets the class patches if there is a light stone and they are found.
    ReplyTotals TotalReplies(ClassPatches* patches = nullptr) const;
    // TotalReplies under a light stone of the untracked side on point, without placing it: when
    // the kept work (KeepLightStone) covers it whole and leaves some reply forced, true, after
    // which UnplacedTotals gives what TotalReplies would under the stone, for the counts that
    // AfterPlacing gives, and TopClassAmongAfter the highest class for side among some EMPTY
    // points with the stone there.
    bool KeptCovers(int point);
    Counts UnplacedCounts(int point, int side) const;  // what AfterPlacing gives
    ReplyTotals UnplacedTotals(int point, const Counts& after) const;
    int TopClassAmongAfter(const PointSet& points, int side, int stone, int stone_side) const;
    // The highest class for side among the EMPTY points of a set that holds some.
    int TopClassAmong(const PointSet& points, int side) const;

    // The highest class present for each side (index side - 1).
    struct TopClasses {
        std::int8_t of[2];
    };
    // For a call at depth two of the tracked side where no reply finds a forced point and more
    // than one point is EMPTY: for each of its replies (the EMPTY points not quiet for the other
    // side), the highest classes present once a stone of the tracked side is there, as
    // AfterPlacing gives them. The effects hold each stone's classes after, so most replies
    // cost a few operations.
    // Under a light stone it takes the class patches that TotalReplies found, or finds them.
    void TopClassesAfterReplies(const ClassPatches& patches, TopClasses tops[kPointCount]) const;
    void TopClassesAfterReplies(TopClasses tops[kPointCount]) const;
    // Works out, on the board as it stands, what a light stone of the untracked side on the
    // EMPTY point would do to TotalReplies and to the counts, and keeps it for TotalReplies
    // under such a light stone on this board plus one more stone: about 300 bytes per point and
    // 32 per point it reaches, and about as much time as a TotalReplies. Start first (false when
    // no side is tracked); the work kept for this board before is dropped.
    bool StartKeepingLightStones();
    void KeepLightStone(int point);

    int Cell(int point) const { return cell_[kGridOfPoint[point]]; }
    // Both sides' shapes at the point (see line_patterns.h); valid for occupied points too, as
    // the shapes a stone would make if the point were EMPTY.
    std::uint32_t Shapes(int point) const { return shapes_[kGridOfPoint[point]]; }
    int ClassOf(int point, int side) const {
        return score_class::Of(shape::OfSide(Shapes(point), side));
    }

    const PointSet& Empty() const { return empty_; }
    int EmptyCount() const { return empty_count_; }
    const PointSet& Flagged(int side, Flag flag) const { return flagged_[SideIndex(side)][flag]; }
    int FlaggedCount(int side, Flag flag) const { return flagged_count_[SideIndex(side)][flag]; }
    const PointSet& InClass(int side, int c) const { return in_class_[SideIndex(side)][c]; }
    // Bit c is set when some EMPTY point is in class c for side.
    std::uint64_t ClassesPresent(int side) const { return classes_present_[SideIndex(side)]; }

  private:
    friend struct ShapeBoardTestAccess;  // the tests break the derived state to see Verify fail

    // Counts a change, and Verify()s when VerifyEvery says it is due: false only when it fails,
    // after writing what broke to standard error.
    bool VerifiedIfDue() const;
    // Class in bits 0-5, flags from bit 8.
    static int Classify(std::uint32_t side_shapes);
    enum EffectsMode { kFollowEffects, kRecordEffects, kLeaveEffects };
    void AddDigit(int grid, int digit_sign, EffectsMode effects);
    template <EffectsMode kMode>
    void AddDigitWith(int grid, int digit_sign);
    void PlaceStone(int point, int side, bool lightly);
    // Moves the EMPTY point between the sets as its shapes change; note keeps the moves for
    // taking a light stone back.
    void Reclassify(int point, std::uint32_t before, std::uint32_t after, bool note = false);
    // What one more stone takes away and brings, per side (index side - 1): the change of each
    // class's number of points, the classes it touches, and the change of each flag's.
    struct PlacingTally {
        std::int16_t class_change[2][score_class::kCount] = {};
        std::uint64_t touched[2] = {0, 0};
        int flagged[2][kFlagCount] = {};
    };
    PlacingTally TallyPlacing(int point, int side) const;
    void Enter(int point, int side, int info);
    void Move(int point, int side, int was, int now);
    void Leave(int point, int side, int info);

    // The tracked side's effects (shape_board_effects.cpp).
    void ComputeEffects();
    void ZeroEffectsOf(int grid);
    bool EffectOn(int grid, int line, int j, std::uint32_t before, std::uint32_t was_counts,
                  std::uint32_t& change) const;
    // What changed of a cell besides its key: nothing, the untracked side's part of its shapes
    // only, or the tracked side's part.
    enum ShapesChange : std::int8_t { kKeyOnly, kOtherPart, kTrackedPart };
    ShapesChange ChangeOfShapes(std::uint32_t before, std::uint32_t after) const;
    // A change of an EMPTY cell's key on one line, and what it did to the cell's shapes.
    struct KeyChange {
        int grid;
        int line;
        int old_key;
        ShapesChange shapes_changed;
    };
    // The three ways the slots that name an EMPTY cell are brought up to date: after a change of
    // its key on one line; every slot of a stone that changes its shares, when all of them say
    // "no change" yet; every one of its 32, whatever they said.
    void UpdateEffectsOf(const KeyChange& change);
    void FillEffectsOf(int grid);
    void RedoEffectsOf(int grid);
    int DigitsAfter(const KeyChange& change, int line, int key, int now) const;
    void ComputeEffectsAt(int point);
    void StartLightStone(int point);
    void PrepareLightBase();
    void TakeLightStone(int point);
    template <typename Digits, typename Wanted, typename Sink>
    void VisitEffectsOf(int grid, Digits&& digits, Wanted&& wanted, Sink&& sink) const;
    template <typename Digits>
    void StoreEffectsOf(int grid, Digits&& digits);
    // TopClassesAfterReplies's steps.
    PointSet ReachingEveryTopPoint(const int top[2]) const;
    struct PatchedClasses {
        PointSet points;
        std::uint8_t class_after[kPointCount][32];  // per point and slot, where points holds it
        int RisesTo(int point) const;
    };
    void PatchClassesUnderLight(const ClassPatches& found, PatchedClasses& patched) const;
    TopClasses TopClassesNear(int point, int rises_to) const;
    template <typename Lowered>
    int HighestKeptClass(int s, int stone, Lowered&& lowered) const;
    void PushMark(int point);
    bool PopMark(int point);

    // Owns the effects; a copy of the board copies them.
    struct EffectsPtr : std::unique_ptr<Effects> {
        EffectsPtr() = default;
        ~EffectsPtr();
        EffectsPtr(const EffectsPtr& other);
        EffectsPtr(EffectsPtr&& other) noexcept;
        EffectsPtr& operator=(const EffectsPtr& other);
        EffectsPtr& operator=(EffectsPtr&& other) noexcept;
        EffectsPtr& operator=(std::unique_ptr<Effects>&& other) noexcept;
    };
    EffectsPtr effects_;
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

// A trial stone for as long as it lives: placed (fully or lightly) when made, taken when it goes.
class TrialStone {
  public:
    enum Weight { kFull, kLight };
    TrialStone(ShapeBoard& board, int point, int side, Weight weight = kFull)
        : board_(board), point_(point) {
        if (weight == kLight) {
            board.PlaceLightly(point, side);
        } else {
            board.Place(point, side);
        }
    }
    ~TrialStone() { board_.Take(point_); }
    TrialStone(const TrialStone&) = delete;
    TrialStone& operator=(const TrialStone&) = delete;

  private:
    ShapeBoard& board_;
    int point_;
};

// The class apart from its open twos, and the flags, looked up by a side's class key
// (shape::ClassKey), so that Classify is one lookup.
inline constexpr std::array<std::int16_t, shape::kClassKeyCount> kClassAndFlagsOfKey = [] {
    std::array<std::int16_t, shape::kClassKeyCount> info{};
    for (int key = 0; key < shape::kClassKeyCount; ++key) {
        const int fours = shape::FoursOfKey(key);
        const int threes = shape::ThreesOfKey(key);
        const int c = score_class::OfKey(key, 0);
        int flags = 0;
        if (shape::FiveOfKey(key)) flags |= 1 << ShapeBoard::kFive;
        if (fours >= 2) flags |= 1 << ShapeBoard::kDoubleFour;
        if (fours >= 1 && threes >= 1) flags |= 1 << ShapeBoard::kFourThree;
        for (int k = 0; k < score_class::TermDraws(c); ++k)
            flags |= 1 << ShapeBoard::TermDrawFlag(k);
        info[key] = static_cast<std::int16_t>(c | flags << ShapeBoard::kFlagShift);
    }
    return info;
}();

inline int ShapeBoard::Classify(std::uint32_t s) {
    return kClassAndFlagsOfKey[shape::ClassKey(s)] + shape::Twos(s);
}

}  // namespace menrak
