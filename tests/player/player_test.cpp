// The players behind the one request and result: the exact search unchanged to the last draw,
// the strong search, and the reasons for no move.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "ai/search.h"
#include "player/exact_player.h"
#include "player/strong_player.h"

namespace menrak::player {
namespace {

Position Stones(std::initializer_list<std::array<int, 3>> stones) {
    Position position;
    for (const auto& [x, y, side] : stones)
        position.Set(x, y, side);
    return position;
}

// Two moves in a row through the player make the same moves, counts and draws as the search
// called directly on one context: the random source carries on from request to request.
TEST(ExactPlayerTest, IsTheExactSearchDrawForDraw) {
    struct Case {
        int depth;
        int side;
        Position position;
    };
    const Case cases[] = {
        {2, WHITE, Stones({{9, 9, BLACK}})},
        {3, BLACK, Stones({{9, 9, BLACK}, {10, 10, WHITE}, {8, 9, WHITE}})},
        {4, WHITE, Stones({{9, 9, BLACK}, {10, 9, BLACK}, {10, 10, WHITE}})},
    };
    for (const Case& c : cases) {
        SearchContext direct;
        direct.random.SeedRandom(7);
        ExactPlayer exact;
        exact.context().random.SeedRandom(7);
        Request request;
        request.position = c.position;
        request.side = c.side;
        request.limits.depth = c.depth;
        for (int move = 0; move < 2; ++move) {
            direct.Board = c.position.ToGrid();
            direct.SearchDepth = c.depth;
            const std::int64_t nodes_before = direct.NodeCount;
            const TSearchResult expected = SearchMove(direct, c.side, c.depth);
            const Result result = exact.Play(request);
            ASSERT_EQ(result.reason, Reason::kMove);
            EXPECT_EQ(result.x + kFirstPoint, expected.X) << "depth " << c.depth;
            EXPECT_EQ(result.y + kFirstPoint, expected.Y) << "depth " << c.depth;
            EXPECT_EQ(result.score, expected.Score) << "depth " << c.depth;
            EXPECT_EQ(result.positions, direct.NodeCount - nodes_before);
            EXPECT_EQ(exact.context().NodeCount, direct.NodeCount);
            EXPECT_EQ(exact.context().evaluations, direct.evaluations);
            EXPECT_EQ(exact.context().random.state(), direct.random.state());
        }
    }
}

// Progress is told at each point of the top-level scan with the positions of this request, and
// a false from it stops the search.
TEST(ExactPlayerTest, ProgressCountsThisRequestAndCanStopIt) {
    ExactPlayer exact;
    exact.context().NodeCount = 1000;
    Request request;
    request.position = Stones({{9, 9, BLACK}});
    int told = 0;
    std::int64_t first_positions = -1;
    request.progress = [&](const Progress& progress) {
        if (first_positions < 0) first_positions = progress.positions;
        return ++told < 50;
    };
    const Result result = exact.Play(request);
    EXPECT_EQ(result.reason, Reason::kStopped);
    EXPECT_EQ(told, 50);
    EXPECT_EQ(first_positions, 1);
}

// A hook that throws leaves nothing of its request in the player: the next request, with no
// hook, runs to its move.
TEST(ExactPlayerTest, AHookThatThrowsLeavesNothingBehind) {
    ExactPlayer exact;
    Request request;
    request.position = Stones({{9, 9, BLACK}});
    request.progress = [](const Progress&) -> bool { throw std::runtime_error("no paint"); };
    EXPECT_THROW(exact.Play(request), std::runtime_error);
    EXPECT_FALSE(exact.context().hook);
    EXPECT_FALSE(exact.context().should_stop);
    request.progress = nullptr;
    EXPECT_EQ(exact.Play(request).reason, Reason::kMove);
}

// No move, and why, from both players.
TEST(PlayerTest, NoMoveSaysWhy) {
    Position five = Stones(
        {{0, 0, WHITE}, {1, 0, WHITE}, {2, 0, WHITE}, {3, 0, WHITE}, {4, 0, WHITE}, {9, 9, BLACK}});
    Position full;
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y)
            full.Set(x, y, (x / 2 + y) % 2 ? BLACK : WHITE);
    }
    const Position small(15, 15, Rule::kFreeStyle);
    const Position renju(19, 19, Rule::kRenju);
    const Position tiny(4, 4, Rule::kFreeStyle);
    // Six in a row wins by five or more; by exactly five it wins for neither side.
    Position six(15, 15, Rule::kStandard);
    for (int x = 0; x < 6; ++x)
        six.Set(x, 3, BLACK);
    six.Set(7, 7, WHITE);
    six.Set(8, 7, WHITE);
    Position five_of_standard = six;
    five_of_standard.Set(0, 3, EMPTY);
    std::atomic<bool> stopped{true};

    struct Case {
        const char* name;
        Position position;
        const std::atomic<bool>* stop;
        Reason reason;         // the exact player's
        Reason strong_reason;  // the strong player's
    };
    const Case cases[] = {
        {"a side has five", five, nullptr, Reason::kGameOver, Reason::kGameOver},
        {"a full board", full, nullptr, Reason::kNoPoint, Reason::kNoPoint},
        {"stopped before it began", Stones({{9, 9, BLACK}}), &stopped, Reason::kStopped,
         Reason::kStopped},
        {"another size", small, nullptr, Reason::kUnsupported, Reason::kMove},
        {"another rule", renju, nullptr, Reason::kUnsupported, Reason::kMove},
        {"a board too small", tiny, nullptr, Reason::kUnsupported, Reason::kUnsupported},
        {"an overline by exactly five", six, nullptr, Reason::kUnsupported, Reason::kMove},
        {"five by exactly five", five_of_standard, nullptr, Reason::kUnsupported,
         Reason::kGameOver},
    };
    ExactPlayer exact;
    StrongPlayer strong(1 << 20);
    for (const Case& c : cases) {
        Request request;
        request.position = c.position;
        request.stop = c.stop;
        request.limits.positions = 20000;
        EXPECT_EQ(exact.Play(request).reason, c.reason) << "exact: " << c.name;
        // The strong search plays what it has found so far when stopped, so it is asked to
        // stop on a position with moves to weigh.
        EXPECT_EQ(strong.Play(request).reason, c.strong_reason) << "strong: " << c.name;
    }
}

// The same positions limit on the same position gives the same move and figures.
TEST(StrongPlayerTest, APositionsLimitMakesItReproducible) {
    Request request;
    request.position = Stones({{9, 9, BLACK}, {10, 10, WHITE}, {10, 9, BLACK}});
    request.limits.positions = 30000;
    StrongPlayer first(1 << 20);
    StrongPlayer second(1 << 20);
    const Result a = first.Play(request);
    const Result b = second.Play(request);
    ASSERT_TRUE(a.has_move());
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_LE(a.positions, 30000);
    EXPECT_GT(a.depth, 0);
}

}  // namespace
}  // namespace menrak::player
