#include "ai/fast_search.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ai/point_score.h"
#include "ai/point_set.h"
#include "ai/score_class.h"
#include "ai/shape_board.h"

namespace menrak {

namespace {

// ScorePoint for a point whose shapes for the side are known, drawing from next() in the same
// order and under the same conditions.
template <typename Next>
int ScoreFromShapes(std::uint32_t s, Next&& next) {
    return ScoreOfCounts(shape::Threes(s), shape::Fours(s), shape::Twos(s), next);
}

// What a call of the search costs and what it can return, known before any draw: the calls it
// makes (itself included), its point scores and draws, and bounds on its Score.
struct Subtree {
    std::uint64_t nodes = 1;
    std::uint64_t evaluations = 0;
    std::uint64_t draws = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;

    bool Exact() const { return low == high; }
};

// What a node at one depth learns about its replies (its deeper calls) while it measures them,
// kept for the second pass that draws: one per depth, so a few KB per depth of the search.
struct MeasuredReplies {
    PointSet replies;
    std::int32_t low[kPointCount];
    std::int32_t high[kPointCount];
    std::uint64_t draws[kPointCount];
};

// The top-level call also needs each reply's calls and point scores, to count them when it
// passes over the reply without drawing.
struct ReplyCounts {
    std::uint64_t nodes[kPointCount];
    std::uint64_t evaluations[kPointCount];
};

// A reply whose value is still to be searched: where it is, the most it can add up to, the
// defence score it adds to, and the generator state at which its draws begin. Deferring these
// lets the most promising go first, so that the others can be passed over once the best is known.
struct PendingReply {
    int point;
    std::int32_t bound;
    std::int32_t defence;
    std::uint32_t random;
};

// Highest bound first; on equal bounds the earlier point, which would win a tie.
bool MorePromising(const PendingReply& a, const PendingReply& b) {
    return a.bound != b.bound ? a.bound > b.bound : a.point < b.point;
}

class FastSearch {
  public:
    FastSearch(SearchContext& state, int side, int depth)
        : state_(state), measured_(static_cast<std::size_t>(std::max(depth, 0) + 1)) {
        board_.Load(state.Board);
        tracked_ = depth >= 3 ? (depth % 2 == 0 ? side : Opponent(side)) : 0;
    }

    TSearchResult Run(int side, int depth);

  private:
    // Whether the search is stopped, asking should_stop once every kPollInterval calls. Every
    // loop of the search calls it once per point it takes up, so the work between two questions
    // stays small whatever the depth.
    bool Stopped() {
        if (--polls_left_ == 0) {
            polls_left_ = kPollInterval;
            if (!stopped_ && state_.should_stop && state_.should_stop()) stopped_ = true;
        }
        return stopped_;
    }

    bool Report(int x, int y);
    int ForcedPoint(int side) const;
    // With each_reply false, a call at depth 2 may leave measured_[2] unfilled: only a call
    // measured just before its second pass needs it.
    Subtree Measure(int side, int depth, ReplyCounts* counts, bool each_reply = true);
    std::int32_t Value(int side, int depth, std::uint32_t random) {
        const Subtree t = Measure(side, depth, nullptr);
        if (stopped_) return 0;
        return t.Exact() ? t.low : ValueOfMeasured(side, depth, random, t.low);
    }
    std::int32_t ValueOfMeasured(int side, int depth, std::uint32_t random, std::int32_t low);
    // The Score of the reply to a trial stone of side on point in a call at depth, its draws
    // starting at random.
    std::int32_t ValueOfReply(int side, int depth, int point, std::uint32_t random) {
        const TrialStone stone(board_, point, side);
        return Value(Opponent(side), depth - 1, random);
    }
    Subtree MeasureReply(int side, int depth, int point);
    Subtree MeasureByEffects(int side, const PointSet& replies, Subtree t);
    void KeepLightStonesOfReplies(int side);
    Subtree MeasureUnplaced(int side, int stone, int stone_side);
    std::uint64_t OwnDrawsBefore(int side, int point) const;

    static constexpr int kPollInterval = 64;

    SearchContext& state_;
    ShapeBoard board_;
    // From depth 3 on, the calls at depth 2 are many, and the board keeps what their replies'
    // stones would do once the search gets that far. Their side is the side to move two levels
    // down, and so on.
    int tracked_ = 0;
    std::vector<MeasuredReplies> measured_;
    int polls_left_ = kPollInterval;
    bool stopped_ = false;  // by the hook or should_stop: every level unwinds at once
};

// The six forced scans in their order of priority: the first point of the first scan that finds
// one.
int FastSearch::ForcedPoint(int side) const {
    const int o = Opponent(side);
    const std::pair<int, ShapeBoard::Flag> scans[] = {
        {side, ShapeBoard::kFive},       {o, ShapeBoard::kFive},
        {side, ShapeBoard::kDoubleFour}, {o, ShapeBoard::kDoubleFour},
        {side, ShapeBoard::kFourThree},  {o, ShapeBoard::kFourThree},
    };
    for (const auto& [who, flag] : scans) {
        if (board_.FlaggedCount(who, flag) != 0) return board_.Flagged(who, flag).First();
    }
    return -1;
}

// The draws that the point scores of a node make before they reach point: two scores per EMPTY
// point, one more for each large term of each score.
std::uint64_t FastSearch::OwnDrawsBefore(int side, int point) const {
    std::uint64_t draws = 2 * static_cast<std::uint64_t>(board_.Empty().CountBelow(point));
    for (int k = 0; k < score_class::kMostTermDraws; ++k) {
        draws += board_.Flagged(side, ShapeBoard::TermDrawFlag(k)).CountBelow(point) +
                 board_.Flagged(Opponent(side), ShapeBoard::TermDrawFlag(k)).CountBelow(point);
    }
    return draws;
}

// A call at depth 1 is decided by the board's counts alone: whether a forced point exists (its
// place does not matter to the caller, only its Score), how many EMPTY points it scores, how many
// draws those scores make, how many replies at depth 0 it makes, and the classes that bound its
// best value.
Subtree MeasureDepthOne(int side, const ShapeBoard::Counts& counts) {
    Subtree t;
    const int s = SideIndex(side);
    const int o = 1 - s;
    for (ShapeBoard::Flag flag :
         {ShapeBoard::kFive, ShapeBoard::kDoubleFour, ShapeBoard::kFourThree}) {
        if (counts.flagged[s][flag] != 0 || counts.flagged[o][flag] != 0) {
            t.low = t.high = kForcedScore;
            return t;
        }
    }
    if (counts.empty == 0) return t;
    t.evaluations = 2 * static_cast<std::uint64_t>(counts.empty);
    t.draws = t.evaluations;
    for (int k = 0; k < score_class::kMostTermDraws; ++k) {
        t.draws += counts.flagged[s][ShapeBoard::TermDrawFlag(k)] +
                   counts.flagged[o][ShapeBoard::TermDrawFlag(k)];
    }
    // The best point scores at least the lowest score of the highest class present, for either
    // side, and no point scores more than the highest score of that class.
    t.low = std::max(score_class::Low(counts.top_class[s]) + kAttackBonus,
                     score_class::Low(counts.top_class[o]));
    t.high = std::max(score_class::High(counts.top_class[s]) + kAttackBonus,
                      score_class::High(counts.top_class[o]));
    // Each reply is a call at depth 0, which only counts itself.
    t.nodes += counts.empty - counts.quiet[o];
    return t;
}

// A reply that finds a forced point is worth its class's score plus kForcedScore, more than any
// other reply: the highest class among them bounds the call.
void BoundByForcedReply(Subtree& t, int top_class) {
    t.low = std::max(t.low, score_class::Low(top_class) + kForcedScore);
    t.high = std::max(t.high, score_class::High(top_class) + kForcedScore);
}

// The first pass: a call's counts and the bounds of its Score, with no draw. Deeper than 1 it
// measures every reply (MeasureReply), and keeps what it learnt in measured_[depth]; a call at
// depth 2 of the tracked side that nobody asks about reply by reply measures them together
// (MeasureByEffects).
Subtree FastSearch::Measure(int side, int depth, ReplyCounts* counts, bool each_reply) {
    if (depth <= 0) return Subtree{};
    if (depth == 1) return MeasureDepthOne(side, board_.Current());
    Subtree t = MeasureDepthOne(side, board_.Current());
    if (t.low == kForcedScore || board_.EmptyCount() == 0) return t;
    const int o = Opponent(side);
    // MeasureDepthOne counted replies at depth 0; these are deeper.
    t.nodes = 1;
    const PointSet replies = board_.Empty().Without(board_.InClass(o, score_class::kQuiet));
    if (depth == 2 && !each_reply && board_.TrackedSide() == side && board_.EmptyCount() > 1) {
        return MeasureByEffects(side, replies, t);
    }
    if (depth == 4 && board_.TrackedSide() == side) KeepLightStonesOfReplies(side);
    MeasuredReplies& measured = measured_[depth];
    measured.replies = replies;
    replies.ForEach([&](int point) {
        if (Stopped()) return;
        const Subtree r = MeasureReply(side, depth, point);
        t.nodes += r.nodes;
        t.evaluations += r.evaluations;
        t.draws += r.draws;
        measured.low[point] = r.low;
        measured.high[point] = r.high;
        measured.draws[point] = r.draws;
        if (counts != nullptr) {
            counts->nodes[point] = r.nodes;
            counts->evaluations[point] = r.evaluations;
        }
        const int c = board_.ClassOf(point, o);
        t.low = std::max(t.low, score_class::Low(c) + r.low);
        t.high = std::max(t.high, score_class::High(c) + r.high);
    });
    return t;
}

// The call at depth - 1 that answers a trial stone of side on point, measured: at depth 2 from
// the counts the stone would leave, without placing it; a call at depth 2 of the tracked side
// from the kept work when it covers the stone, else under a light stone; any other with the
// stone placed.
Subtree FastSearch::MeasureReply(int side, int depth, int point) {
    const int o = Opponent(side);
    if (depth == 2) return MeasureDepthOne(o, board_.AfterPlacing(point, side));
    const bool tracked_reply = depth == 3 && board_.TrackedSide() == o;
    if (tracked_reply && board_.KeptCovers(point)) return MeasureUnplaced(o, point, side);
    const TrialStone stone(board_, point, side,
                           tracked_reply ? TrialStone::kLight : TrialStone::kFull);
    return Measure(o, depth - 1, nullptr, false);
}

// A call at depth 2 of the tracked side: the replies' counts add up from the tracked effects. A
// reply that finds a forced point outweighs every other in the bounds, so when there is one the
// rest need no look; otherwise each reply's bounds follow from the highest classes after its
// stone. t holds what MeasureDepthOne gave the call itself.
Subtree FastSearch::MeasureByEffects(int side, const PointSet& replies, Subtree t) {
    const int o = Opponent(side);
    ShapeBoard::ClassPatches patches;
    const ShapeBoard::ReplyTotals totals = board_.TotalReplies(&patches);
    t.nodes += totals.nodes;
    t.evaluations += totals.evaluations;
    t.draws += totals.draws;
    if (totals.forced.First() >= 0) {
        BoundByForcedReply(t, board_.TopClassAmong(totals.forced, o));
        return t;
    }
    ShapeBoard::TopClasses tops[kPointCount];
    board_.TopClassesAfterReplies(patches, tops);
    replies.ForEach([&](int point) {
        const int c = board_.ClassOf(point, o);
        const int mover = tops[point].of[SideIndex(o)];  // the reply's call moves for o
        const int waiting = tops[point].of[SideIndex(side)];
        const std::int32_t low =
            std::max(score_class::Low(mover) + kAttackBonus, score_class::Low(waiting));
        const std::int32_t high =
            std::max(score_class::High(mover) + kAttackBonus, score_class::High(waiting));
        t.low = std::max(t.low, score_class::Low(c) + low);
        t.high = std::max(t.high, score_class::High(c) + high);
    });
    return t;
}

// The replies' replies put light stones of this side's opponent on the points where this side is
// not quiet, and most of what each does is the same whichever reply came first: it is worked out
// once here, for the calls at depth 2 below.
void FastSearch::KeepLightStonesOfReplies(int side) {
    if (!board_.StartKeepingLightStones()) return;
    board_.Empty().Without(board_.InClass(side, score_class::kQuiet)).ForEach([&](int point) {
        if (!Stopped()) board_.KeepLightStone(point);
    });
}

// Measure of a call at depth 2 for side after a stone of the other side on stone, which the kept
// work covers with some reply forced: as Measure gives it with the stone placed.
Subtree FastSearch::MeasureUnplaced(int side, int stone, int stone_side) {
    const ShapeBoard::Counts after = board_.UnplacedCounts(stone, stone_side);
    Subtree t = MeasureDepthOne(side, after);
    if (t.low == kForcedScore) return t;
    const ShapeBoard::ReplyTotals totals = board_.UnplacedTotals(stone, after);
    t.nodes = 1 + totals.nodes;
    t.evaluations += totals.evaluations;
    t.draws += totals.draws;
    BoundByForcedReply(t, board_.TopClassAmongAfter(totals.forced, stone_side, stone, stone_side));
    return t;
}

// The second pass of a call that Measure has just measured (no forced point, some EMPTY point):
// its Score when its draws start at the generator state random. Only points whose value can
// reach low, the least that the best point is worth, get their scores drawn, and a reply is
// searched only when it could still raise the best value found so far.
std::int32_t FastSearch::ValueOfMeasured(int side, int depth, std::uint32_t random,
                                         std::int32_t low) {
    const int o = Opponent(side);
    PointSet candidates;
    for (std::uint64_t present = board_.ClassesPresent(side); present != 0;) {
        const int c = std::bit_width(present) - 1;
        if (score_class::High(c) + kAttackBonus < low) break;
        candidates |= board_.InClass(side, c);
        present &= ~(std::uint64_t{1} << c);
    }
    for (std::uint64_t present = board_.ClassesPresent(o); present != 0;) {
        const int c = std::bit_width(present) - 1;
        if (score_class::High(c) < low) break;
        candidates |= board_.InClass(o, c);
        present &= ~(std::uint64_t{1} << c);
    }
    const MeasuredReplies* measured = depth >= 2 ? &measured_[depth] : nullptr;
    PointSet walk = candidates;
    if (measured != nullptr) {
        measured->replies.ForEach([&](int point) {
            if (score_class::High(board_.ClassOf(point, o)) + measured->high[point] >= low) {
                candidates.Set(point);
            }
        });
        walk |= measured->replies;
    }

    std::int32_t best = 0;
    std::uint64_t reply_draws = 0;  // draws of the replies before the current point
    PendingReply pending[kPointCount];
    int pending_count = 0;
    walk.ForEach([&](int point) {
        if (Stopped()) return;
        const bool reply = measured != nullptr && measured->replies.Test(point);
        if (candidates.Test(point)) {
            std::uint32_t at =
                RandomSource::StateAfter(random, OwnDrawsBefore(side, point) + reply_draws);
            const std::uint32_t shapes = board_.Shapes(point);
            auto next = [&at] { return RandomSource::DrawFrom(at); };
            const int attack = ScoreFromShapes(shape::OfSide(shapes, side), next) + kAttackBonus;
            const int defence = ScoreFromShapes(shape::OfSide(shapes, o), next);
            std::int32_t value = std::max(attack, defence);
            // The reply matters only if it can lift the point above both what is already known
            // and the least that the best point is worth.
            const std::int32_t bound = defence + (reply ? measured->high[point] : 0);
            if (reply && bound > std::max({value, best, low - 1})) {
                if (measured->low[point] == measured->high[point]) {
                    value = std::max(value, defence + measured->low[point]);
                } else {
                    pending[pending_count++] = {point, bound, defence, at};
                }
            }
            best = std::max(best, value);
        }
        if (reply) reply_draws += measured->draws[point];
    });

    // Only the value counts here, not the point, so the replies can be searched in any order.
    std::sort(pending, pending + pending_count, MorePromising);
    for (int i = 0; i < pending_count && pending[i].bound > best; ++i) {
        const std::int32_t r = ValueOfReply(side, depth, pending[i].point, pending[i].random);
        if (stopped_) return 0;
        best = std::max(best, pending[i].defence + r);
    }
    return best;
}

// Calls the hook for the point (x, y) of the top-level scan; false means stop. The hook may
// report and may stop, and changes nothing the search reads: debug builds check that the board,
// the counters, the level and the random source are as they were.
bool FastSearch::Report(int x, int y) {
    SearchContext& st = state_;
#ifndef NDEBUG
    const std::int64_t nodes = st.NodeCount;
    const std::int64_t evaluations = st.evaluations;
    const std::int32_t level = st.SearchDepth;
    const std::uint32_t random = st.random.state();
#endif
    const bool go_on = st.hook(Progress(x, y), st.NodeCount);
    assert(board_.Matches(st.Board) && st.NodeCount == nodes && st.evaluations == evaluations &&
           st.SearchDepth == level && st.random.state() == random);
    return go_on;
}

// The top-level call, point by point as the reference takes it, so that the hook sees the same
// progress and NodeCount at the same moments. The measuring pass first counts every reply and
// bounds its value; the scan then draws the points' own scores, counts the replies from what
// was measured, and defers the replies whose value is still open. Those are searched at the end,
// most promising first, each from the generator state it began at.
//
// measured_[d] holds what the latest Measure at depth d learnt, and only a call at depth d + 1 or
// above measures at depth d again: a call reads its own entry after measuring while deeper
// calls run in between, since those write only the entries below. The top level reads
// measured_[depth] until it returns; nothing measures at that depth after its own Measure.
TSearchResult FastSearch::Run(int side, int depth) {
    SearchContext& st = state_;
    AddNodes(st, 1);
    if (depth <= 0) return kNoPoint;
    const int forced = ForcedPoint(side);
    if (forced >= 0) return {PointX(forced), PointY(forced), kForcedScore};
    const int o = Opponent(side);
    // The effects pay where the tracked side's stones make shapes, which takes a side that has
    // an open two or more somewhere already.
    if (tracked_ != 0 && board_.ClassesPresent(tracked_) > 1) board_.TrackStonesOf(tracked_);
    // Only this call reports: the callers start a search at the level that reports, or at none.
    assert(!st.hook || st.SearchDepth < 1 || st.SearchDepth >= depth);

    std::unique_ptr<ReplyCounts> counts;
    if (depth >= 2) {
        counts = std::make_unique<ReplyCounts>();
        Measure(side, depth, counts.get());
        if (stopped_) return kStopped;
    }
    const MeasuredReplies& measured = measured_[depth];
    std::vector<PendingReply> pending;
    TSearchResult best;

    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (depth == st.SearchDepth && st.hook && !Report(x, y)) stopped_ = true;
            if (Stopped()) return kStopped;
            if (st.Board[x][y] != EMPTY) continue;

            const int point = PointIndex(x, y);
            const std::uint32_t shapes = board_.Shapes(point);
            auto next = [&st] { return st.random.NextRandom(); };
            const int attack = ScoreFromShapes(shape::OfSide(shapes, side), next) + kAttackBonus;
            ++st.evaluations;
            if (attack > best.Score) best = {x, y, attack};
            int defence = ScoreFromShapes(shape::OfSide(shapes, o), next);
            ++st.evaluations;
            if (defence > best.Score) best = {x, y, defence};

            if (board_.ClassOf(point, o) == score_class::kQuiet) continue;
            if (depth == 1) {
                AddNodes(st, 1);  // the reply at depth 0
                continue;
            }
            const Subtree r = {counts->nodes[point], counts->evaluations[point],
                               measured.draws[point], measured.low[point], measured.high[point]};
            if (r.Exact()) {
                defence += r.low;
                if (defence > best.Score) best = {x, y, defence};
            } else if (defence + r.high > best.Score) {
                pending.push_back({point, defence + r.high, defence, st.random.state()});
            }
            AddNodes(st, r.nodes);
            st.evaluations += static_cast<std::int64_t>(r.evaluations);
            st.random.Skip(r.draws);
        }
    }

    // The first point in scan order wins among equal values, as in the step-by-step scan.
    std::sort(pending.begin(), pending.end(), MorePromising);
    for (const PendingReply& p : pending) {
        const int best_point = PointIndex(best.X, best.Y);
        if (p.bound < best.Score) break;
        if (p.bound == best.Score && p.point > best_point) continue;
        const std::int32_t value = p.defence + ValueOfReply(side, depth, p.point, p.random);
        if (stopped_) return kStopped;
        if (value > best.Score || (value == best.Score && p.point < best_point)) {
            best = {PointX(p.point), PointY(p.point), value};
        }
    }
    // Only a board with no EMPTY point leaves nothing chosen: every point scores above 0.
    if (best.X == 0) return kNoPoint;
    return best;
}

}  // namespace

TSearchResult FastSearchMove(SearchContext& state, int side, int depth) {
    FastSearch search(state, side, depth);
    return search.Run(side, depth);
}

}  // namespace menrak
