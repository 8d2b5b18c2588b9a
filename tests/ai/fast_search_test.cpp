#include "ai/fast_search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "ai/search.h"
#include "board/board_text.h"
#include "random_positions.h"
#include "support/test_boards.h"
#include "verify_every.h"

namespace menrak {
namespace {

using test::MakePosition;
using test::PositionKind;
using SearchFunction = TSearchResult (*)(SearchContext&, int, int);

// One search to run twice, once with each implementation.
struct Case {
    BoardGrid board;
    int side = WHITE;
    int depth = 2;
    std::uint32_t seed = 1;
    std::int32_t node_start = 0;
    std::int32_t search_depth = 2;  // the level whose call reports to the hook
};

// Whether a hook is installed and at which of its calls (counted from 0) it stops the search, if
// any; every call is recorded.
struct HookPlan {
    bool installed = false;
    int stop_at = -1;
};

// Everything a search leaves behind that a caller or a later search could notice.
struct Outcome {
    TSearchResult result;
    std::int64_t node_count = 0;
    std::int64_t evaluations = 0;
    std::uint32_t random_state = 0;
    std::uint64_t draws = 0;
    bool abandoned = false;
    BoardGrid board;
    std::vector<std::pair<int, std::int64_t>> hook_calls;  // (progress, NodeCount)

    bool operator==(const Outcome&) const = default;
};

// Builds with assertions on check the fast search's board whole this often (stones placed or
// taken), so that a broken invariant stops a search near the change that broke it.
constexpr int kVerifyEvery = 1000;

Outcome RunCase(SearchFunction search, const Case& c, const HookPlan& plan = {},
                const StopCheck& should_stop = {}) {
    const test::VerifyEvery verify(kVerifyEvery);
    SearchContext state;
    state.should_stop = should_stop;
    state.Board = c.board;
    state.random.SeedRandom(c.seed);
    state.NodeCount = c.node_start;
    state.SearchDepth = c.search_depth;
    Outcome out;
    if (plan.installed) {
        state.hook = [&, calls = 0](int progress, std::int64_t node_count) mutable {
            out.hook_calls.emplace_back(progress, node_count);
            return calls++ != plan.stop_at;
        };
    }
    out.result = search(state, c.side, c.depth);
    out.node_count = state.NodeCount;
    out.evaluations = state.evaluations;
    out.random_state = state.random.state();
    out.draws = state.random.draws();
    out.abandoned = out.result.end == SearchEnd::kStopped;
    out.board = state.Board;
    return out;
}

std::string Describe(const Case& c) {
    std::ostringstream text;
    text << "side " << (c.side == BLACK ? "black" : "white") << ", depth " << c.depth << ", seed "
         << c.seed << ", NodeCount from " << c.node_start << ", SearchDepth " << c.search_depth
         << ", board:\n"
         << WriteBoardText(c.board);
    return text.str();
}

// Runs both searches and reports every field that differs. Returns whether they agree.
bool Agree(const Case& c, const HookPlan& plan = {}, const StopCheck& should_stop = {}) {
    const Outcome reference = RunCase(ReferenceSearchMove, c, plan, should_stop);
    const Outcome fast = RunCase(FastSearchMove, c, plan, should_stop);
    EXPECT_EQ(fast.result.X, reference.result.X) << Describe(c);
    EXPECT_EQ(fast.result.Y, reference.result.Y) << Describe(c);
    EXPECT_EQ(fast.result.Score, reference.result.Score) << Describe(c);
    EXPECT_EQ(fast.result.end, reference.result.end) << Describe(c);
    EXPECT_EQ(fast.node_count, reference.node_count) << Describe(c);
    EXPECT_EQ(fast.evaluations, reference.evaluations) << Describe(c);
    EXPECT_EQ(fast.random_state, reference.random_state) << Describe(c);
    EXPECT_EQ(fast.draws, reference.draws) << Describe(c);
    EXPECT_EQ(fast.abandoned, reference.abandoned) << Describe(c);
    EXPECT_TRUE(fast.board == reference.board) << Describe(c);
    EXPECT_EQ(fast.hook_calls, reference.hook_calls) << Describe(c);
    return fast == reference;
}

Case RandomCase(std::mt19937& rng, PositionKind kind, int depth) {
    Case c;
    c.board = MakePosition(rng, kind);
    c.side = rng() % 2 == 0 ? BLACK : WHITE;
    c.depth = depth;
    c.seed = static_cast<std::uint32_t>(rng());
    c.node_start = static_cast<std::int32_t>(rng() % 1000);
    // Mostly another level than the depth, so that no hook is involved.
    c.search_depth = static_cast<std::int32_t>(rng() % 6);
    return c;
}

// Under the sanitizers everything runs several times slower; fewer cases keep CI's second pass
// short, and the plain build still runs them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCaseDivisor = 4;
#else
constexpr int kCaseDivisor = 1;
#endif

// Compares count cases of every kind at depth and stops at the first kind that disagrees, so
// that a fault gives a few readable reports rather than thousands.
void CompareMany(std::uint32_t seed, int depth, int count, const std::vector<PositionKind>& kinds) {
    std::mt19937 rng(seed);
    count = std::max(count / kCaseDivisor, 1);
    for (PositionKind kind : kinds) {
        for (int i = 0; i < count; ++i) {
            if (!Agree(RandomCase(rng, kind, depth))) return;
        }
    }
}

TEST(FastSearchTest, AgreesWithTheReferenceAtDepthsZeroAndOne) {
    CompareMany(101, -1, 10, test::kAllKinds);
    CompareMany(102, 0, 10, test::kAllKinds);
    CompareMany(103, 1, 250, test::kAllKinds);
}

TEST(FastSearchTest, AgreesWithTheReferenceAtDepthTwo) {
    CompareMany(201, 2, 50, test::kAllKinds);
}

// The reference takes up to a few seconds at depth 3 in the middle of a game or on a crowded
// board, and minutes at depth 4; in small rooms and on nearly full boards it is quick.
TEST(FastSearchTest, AgreesWithTheReferenceAtDepthThree) {
    CompareMany(301, 3, 1, {PositionKind::kSparse});
    CompareMany(304, 3, 1, {PositionKind::kThreats});
    CompareMany(302, 3, 25, {PositionKind::kRoom, PositionKind::kNearlyFull});
    CompareMany(303, 3, 3, {PositionKind::kFull});
}

// Scattered stones make the search look deeper at almost every point, and the tracked effects of
// the replies' stones carry most of the work: at depth 2 on many boards, at depth 3 on one.
TEST(FastSearchTest, AgreesWithTheReferenceOnScatteredBoards) {
    CompareMany(311, 2, 12, {PositionKind::kScattered});
    CompareMany(312, 3, 1, {PositionKind::kFewScattered});
}

TEST(FastSearchTest, AgreesWithTheReferenceAtDepthFour) {
    CompareMany(401, 4, 15, {PositionKind::kRoom});
    CompareMany(402, 4, 10, {PositionKind::kNearlyFull});
}

// The hook sees the same progress and NodeCount at the same moments, at each depth it can have.
TEST(FastSearchTest, CallsTheHookAsTheReferenceDoes) {
    std::mt19937 rng(501);
    for (int depth = 1; depth <= 3; ++depth) {
        for (PositionKind kind : {PositionKind::kRoom, PositionKind::kThreats,
                                  PositionKind::kNearlyFull, PositionKind::kFull}) {
            Case c = RandomCase(rng, depth == 3 ? PositionKind::kRoom : kind, depth);
            c.search_depth = depth;
            if (!Agree(c, {.installed = true})) return;
        }
    }
}

// A case for the test whose hook stops: the level at depth 2 in positions from play, at depth 3
// in small rooms.
Case HookCase(std::mt19937& rng, int i) {
    Case c = i % 2 == 0 ? RandomCase(rng, PositionKind::kPlayed, 2)
                        : RandomCase(rng, PositionKind::kRoom, 3);
    c.search_depth = c.depth;
    return c;
}

// Returning false from the hook unwinds at once, wherever in the scan it happens.
TEST(FastSearchTest, StopsWhereTheReferenceStops) {
    std::mt19937 rng(601);
    for (int i = 0; i < 30; ++i) {
        const Case c = HookCase(rng, i);
        const HookPlan plan{.installed = true, .stop_at = static_cast<int>(rng() % kPointCount)};
        if (!Agree(c, plan)) return;
    }
}

// A stop check that never says stop changes nothing, however often it is asked.
TEST(FastSearchTest, StopCheckThatNeverStopsChangesNothing) {
    std::mt19937 rng(901);
    const StopCheck never = [] { return false; };
    for (int depth = 1; depth <= 4; ++depth) {
        for (PositionKind kind : {PositionKind::kPlayed, PositionKind::kThreats,
                                  PositionKind::kRoom, PositionKind::kNearlyFull}) {
            const Case c = RandomCase(rng, depth >= 3 ? PositionKind::kRoom : kind, depth);
            if (!Agree(c, {}, never)) return;
        }
    }
}

// A search whose stop check says stop at its k-th question unwinds at once, wherever it is: in
// the forced scans, the measuring pass, the drawing pass or the scan of the top level. It gives
// no point, leaves the board as it was, and asks nothing more. A k beyond the questions the
// whole search asks changes nothing.
TEST(FastSearchTest, StopCheckAbandonsEitherSearchAtOnce) {
    std::mt19937 rng(902);
    std::vector<Case> cases;
    for (int depth = 2; depth <= 3; ++depth) {
        for (PositionKind kind :
             {PositionKind::kPlayed, PositionKind::kSparse, PositionKind::kRoom})
            cases.push_back(RandomCase(rng, kind, depth));
    }
    Case lone;
    lone.board[13][13] = BLACK;
    lone.depth = 4;
    cases.push_back(lone);
    // A scattered middle game, where depth 4 takes the fast search a few tenths of a second.
    Case scattered;
    scattered.board = testing::RandomBoard(rng, 0.07);
    scattered.depth = 4;
    cases.push_back(scattered);

    for (const SearchFunction search : {FastSearchMove, ReferenceSearchMove}) {
        const bool fast = search == FastSearchMove;
        for (Case c : cases) {
            c.search_depth = c.depth + 1;  // no hook: the stop check alone
            std::int64_t asked = 0;
            const Outcome whole =
                fast ? RunCase(search, c, {}, [&asked] { return ++asked, false; }) : Outcome{};
            std::vector<std::int64_t> stops = {1, 2, 50, 777, 5000};
            if (fast) stops.insert(stops.end(), {asked / 3, asked * 2 / 3, asked, asked + 1});
            for (const std::int64_t k : stops) {
                if (k < 1) continue;  // a search that asks nothing, for a forced point
                asked = 0;
                const Outcome out = RunCase(search, c, {}, [&asked, k] { return ++asked >= k; });
                const std::string where = std::string(fast ? "fast" : "reference") +
                                          " search stopped at question " + std::to_string(k) +
                                          ", " + Describe(c);
                if (asked < k) {
                    // The search ended before the k-th question: as if nothing had asked.
                    EXPECT_TRUE(out == (fast ? whole : RunCase(search, c))) << where;
                    continue;
                }
                EXPECT_EQ(asked, k) << where;
                EXPECT_EQ(out.result, kStopped) << where;
                EXPECT_TRUE(out.abandoned) << where;
                EXPECT_TRUE(out.board == c.board) << where;
            }
        }
    }
}

// The fast search does most of its work in the pass that measures the tree, before it reports
// its first point: the stop check is asked all through that pass too, so a stop there ends the
// search before any report.
TEST(FastSearchTest, StopCheckIsAskedWhileTheTreeIsMeasured) {
    std::mt19937 rng(903);
    Case c;
    c.board = testing::RandomBoard(rng, 0.07);
    c.depth = 4;
    c.search_depth = 4;
    std::int64_t asked = 0;
    std::int64_t asked_before_report = -1;
    SearchContext state;
    state.Board = c.board;
    state.SearchDepth = c.search_depth;
    state.hook = [&](int, std::int64_t) {
        if (asked_before_report < 0) asked_before_report = asked;
        return true;
    };
    state.should_stop = [&] { return ++asked, false; };
    FastSearchMove(state, c.side, c.depth);
    EXPECT_GT(asked_before_report, 100) << Describe(c);

    const Outcome stopped = RunCase(FastSearchMove, c, {.installed = true}, [] { return true; });
    EXPECT_TRUE(stopped.abandoned);
    EXPECT_TRUE(stopped.hook_calls.empty());
}

#ifndef NDEBUG
// Debug builds catch a hook that changes what the search reads.
TEST(FastSearchDeathTest, AHookThatChangesTheStateIsCaught) {
    const std::function<void(SearchContext&)> changes[] = {
        [](SearchContext& state) { state.Board[4][4] = WHITE; },
        [](SearchContext& state) { state.SearchDepth = 1; },
        [](SearchContext& state) { state.random.NextRandom(); },
        [](SearchContext& state) { SearchMove(state, BLACK, 1); },
    };
    for (const auto& change : changes) {
        SearchContext state;
        state.Board[13][13] = BLACK;
        state.SearchDepth = 2;
        state.hook = [&](int, std::int64_t) {
            change(state);
            return true;
        };
        EXPECT_DEATH(FastSearchMove(state, WHITE, 2), "");
    }
}
#endif

// The long run: depth 4 on positions of every kind. It takes many minutes, mostly in the
// reference; CI leaves it out. MENRAK_LONG_TESTS=1 runs it, MENRAK_LONG_TESTS=N runs N cases a
// kind.
TEST(FastSearchLongTest, AgreesWithTheReferenceAtDepthFour) {
    const char* long_tests = std::getenv("MENRAK_LONG_TESTS");
    if (long_tests == nullptr) GTEST_SKIP() << "set MENRAK_LONG_TESTS=1 to run";
    const int count = std::atoi(long_tests) > 1 ? std::atoi(long_tests) : 10;
    CompareMany(801, 4, count, test::kAllKinds);
    CompareMany(802, 4, count * 20, {PositionKind::kRoom, PositionKind::kNearlyFull});
    CompareMany(803, 3, count * 10, test::kAllKinds);
    CompareMany(804, 3, count * 2, {PositionKind::kScattered});
    CompareMany(805, 4, std::max(count / 5, 1), {PositionKind::kFewScattered});
}

}  // namespace
}  // namespace menrak
