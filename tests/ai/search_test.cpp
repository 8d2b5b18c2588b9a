#include "ai/search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/test_boards.h"

namespace menrak {
namespace {

// A state seeded like the game's, with SearchDepth matching the depth searched.
SearchContext Seeded(std::uint32_t seed, int depth) {
    SearchContext state;
    state.random.SeedRandom(seed);
    state.SearchDepth = depth;
    return state;
}

TEST(SearchMoveTest, DepthZeroOrLessReturnsNoPointAtOnce) {
    for (const int depth : {0, -1, -5}) {
        SearchContext state = Seeded(1, depth);
        int hooked = 0;
        state.hook = [&](int, int) { return ++hooked, true; };
        const std::uint64_t draws = state.random.draws();
        EXPECT_EQ(SearchMove(state, WHITE, depth), kNoPoint);
        EXPECT_EQ(state.NodeCount, 1);
        EXPECT_EQ(state.random.draws(), draws);
        EXPECT_EQ(hooked, 0);
    }
}

// The counter goes on past the range of 32 bits, in both searches: long demos pass it.
TEST(SearchMoveTest, NodeCountGoesPastThirtyTwoBits) {
    for (const auto search : {SearchMove, ReferenceSearchMove}) {
        SearchContext state = Seeded(1, 1);
        state.Board[13][13] = BLACK;
        state.NodeCount = INT32_MAX - 5;
        search(state, WHITE, 1);
        EXPECT_EQ(state.NodeCount, std::int64_t{INT32_MAX} + 12);  // 17 calls
    }
}

// The two tests of SearchMoveTodaysRuleTest pin numbers that follow from the point score as
// point_score.h states it now: a change of the rule changes them with it.
TEST(SearchMoveTodaysRuleTest, EmptyBoardPicksTheFirstPointWithTopNoise) {
    SearchContext state = Seeded(1, 2);
    EXPECT_EQ(SearchMove(state, WHITE, 2), (TSearchResult{7, 5, 299}));
    EXPECT_EQ(state.NodeCount, 1);
    EXPECT_EQ(state.evaluations, 722);
}

TEST(SearchMoveTest, WinBeforeBlock) {
    SearchContext state = Seeded(1, 2);
    for (int x = 5; x <= 8; ++x)
        state.Board[x][5] = WHITE;
    for (int x = 10; x <= 13; ++x)
        state.Board[x][10] = BLACK;
    EXPECT_EQ(SearchMove(state, WHITE, 2), (TSearchResult{4, 5, kForcedScore}));
}

TEST(SearchMoveTest, BlockOfAFiveBeforeOwnStraightFour) {
    SearchContext state = Seeded(1, 2);
    for (int x = 10; x <= 13; ++x)
        state.Board[x][10] = BLACK;
    for (int x = 16; x <= 18; ++x)
        state.Board[x][16] = WHITE;
    EXPECT_EQ(SearchMove(state, WHITE, 2), (TSearchResult{9, 10, kForcedScore}));
}

// The order of the forced scans: own double four before the opponent's, which goes before any
// four-three.
TEST(SearchMoveTest, ForcedScansInPriorityOrder) {
    SearchContext state = Seeded(1, 2);
    // Black can make a straight four at (13, 8) or (9, 8); white can make a four-three at (18, 18).
    for (int x = 10; x <= 12; ++x)
        state.Board[x][8] = BLACK;
    testing::PutLine(state.Board, 18, 18, dir::N, "___YoXXX_", WHITE);
    testing::PutLine(state.Board, 18, 18, dir::W, "____oXX__", WHITE);
    state.Board[18][13] = BLACK;  // so that white's three has one four point, not a straight four
    EXPECT_EQ(SearchMove(state, WHITE, 2), (TSearchResult{9, 8, kForcedScore}));
    state.Board[13][8] = WHITE;  // black's three now only makes one four anywhere
    EXPECT_EQ(SearchMove(state, WHITE, 2), (TSearchResult{18, 18, kForcedScore}));
}

// A lone black stone on the centre: the node and evaluation counts depend on the shapes alone.
TEST(SearchMoveTodaysRuleTest, LoneStoneCountsAndMovesByDepth) {
    struct Case {
        int depth;
        int nodes;
        std::int64_t evaluations;
        TSearchResult seed_one;
    };
    const Case cases[] = {
        {1, 17, 720, {14, 13, 580}},
        {2, 225, 12208, {14, 13, 1389}},
        {3, 4929, 161136, {15, 15, 92647}},
        {4, 99713, 3519792, {14, 12, 183482}},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t seed : {1u, 987654321u}) {
            SearchContext state = Seeded(seed, c.depth);
            state.Board[13][13] = BLACK;
            const BoardGrid before = state.Board;
            const TSearchResult result = SearchMove(state, WHITE, c.depth);
            EXPECT_EQ(state.NodeCount, c.nodes) << "depth " << c.depth;
            EXPECT_EQ(state.evaluations, c.evaluations) << "depth " << c.depth;
            EXPECT_TRUE(state.Board == before);
            if (seed == 1) {
                EXPECT_EQ(result, c.seed_one) << "depth " << c.depth;
            }
        }
    }
}

TEST(SearchMoveTest, FullBoardReportsProgressAtEveryPointAndFindsNothing) {
    SearchContext state = Seeded(1, 3);
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            state.Board[x][y] = (x / 2 + y) % 2 ? BLACK : WHITE;
        }
    }
    std::vector<int> progress;
    state.hook = [&](int percent, int nodes) {
        EXPECT_EQ(nodes, 1);
        progress.push_back(percent);
        return true;
    };
    EXPECT_EQ(SearchMove(state, WHITE, 3), kNoPoint);
    ASSERT_EQ(progress.size(), 361u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 99);
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_EQ(state.evaluations, 0);
}

// Only the call whose depth equals SearchDepth reports, at each of its 361 points, with the
// node count of that moment.
TEST(SearchMoveTest, HookOnlyAtSearchDepth) {
    SearchContext state = Seeded(1, 3);
    state.Board[13][13] = BLACK;
    int calls = 0;
    state.hook = [&](int, std::int64_t) { return ++calls, true; };
    SearchMove(state, WHITE, 2);
    EXPECT_EQ(calls, 0);

    state.SearchDepth = 2;
    state.NodeCount = 0;
    std::vector<std::int64_t> nodes;
    state.hook = [&](int, std::int64_t node_count) { return nodes.push_back(node_count), true; };
    SearchMove(state, WHITE, 2);
    ASSERT_EQ(nodes.size(), 361u);
    EXPECT_EQ(nodes.front(), 1);
    EXPECT_EQ(nodes.back(), state.NodeCount);
}

// A hook that asks to stop ends the search at once: stopped, the board as it was.
TEST(SearchMoveTest, HookCanAbandonTheSearch) {
    SearchContext state = Seeded(1, 3);
    state.Board[13][13] = BLACK;
    state.Board[12][12] = WHITE;
    const BoardGrid before = state.Board;
    int calls = 0;
    state.hook = [&](int, int) { return ++calls < 200; };
    EXPECT_EQ(SearchMove(state, WHITE, 3), kStopped);
    EXPECT_EQ(calls, 200);
    EXPECT_TRUE(state.Board == before);
}

}  // namespace
}  // namespace menrak
