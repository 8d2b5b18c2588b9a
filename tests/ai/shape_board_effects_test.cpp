#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ai/point_set.h"
#include "ai/score_class.h"
#include "ai/shape_board.h"
#include "board/board_text.h"
#include "random_positions.h"
#include "support/test_boards.h"
#include "verify_every.h"

namespace menrak {
namespace {

bool AnyForced(const ShapeBoard::Counts& counts) {
    for (int s = 0; s < 2; ++s) {
        for (ShapeBoard::Flag f :
             {ShapeBoard::kFive, ShapeBoard::kDoubleFour, ShapeBoard::kFourThree}) {
            if (counts.flagged[s][f] != 0) return true;
        }
    }
    return false;
}

int ExtraDraws(const ShapeBoard::Counts& counts) {
    int n = 0;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < score_class::kMostTermDraws; ++k)
            n += counts.flagged[s][ShapeBoard::TermDrawFlag(k)];
    }
    return n;
}

// A call at depth 2 of the tracked side on a board without a forced point: its replies' calls at
// depth 1 added up from AfterPlacing, as the search measures them one by one.
void ExpectTotalsAgree(const ShapeBoard& shapes, const std::string& where) {
    if (AnyForced(shapes.Current())) return;
    const int side = shapes.TrackedSide();
    const int o = Opponent(side);
    std::uint64_t nodes = 0;
    std::uint64_t evaluations = 0;
    std::uint64_t draws = 0;
    PointSet forced;
    shapes.Empty().Without(shapes.InClass(o, score_class::kQuiet)).ForEach([&](int p) {
        const ShapeBoard::Counts after = shapes.AfterPlacing(p, side);
        ++nodes;
        if (AnyForced(after)) {
            forced.Set(p);
            return;
        }
        nodes += static_cast<std::uint64_t>(after.empty - after.quiet[side - 1]);
        evaluations += 2 * static_cast<std::uint64_t>(after.empty);
        draws += 2 * static_cast<std::uint64_t>(after.empty) + ExtraDraws(after);
    });
    const ShapeBoard::ReplyTotals totals = shapes.TotalReplies();
    EXPECT_EQ(totals.nodes, nodes) << where;
    EXPECT_EQ(totals.evaluations, evaluations) << where;
    EXPECT_EQ(totals.draws, draws) << where;
    EXPECT_TRUE(totals.forced == forced) << where;
}

// Stones placed and taken as a search places them, last in first out, some of them lightly, with
// now and then one taken out of turn or the whole board loaded afresh: the effects stay what
// they would be if worked out afresh, and the replies' totals agree with AfterPlacing.
TEST(ShapeBoardEffectsTest, FollowStonesPlacedAndTakenAsASearchDoes) {
    const test::VerifyEvery verify(1);  // every stone placed or taken
    std::mt19937 rng(21);
    for (int round = 0; round < 6; ++round) {
        BoardGrid board = round < 3 ? test::MakePosition(rng, test::PositionKind::kScattered)
                                    : testing::RandomBoard(rng, 0.05 * round);
        ShapeBoard shapes;
        shapes.Load(board);
        shapes.TrackStonesOf(round % 2 == 0 ? BLACK : WHITE);
        std::vector<int> placed;
        for (int step = 0; step < 60; ++step) {
            const std::string where = "round " + std::to_string(round) + ", step " +
                                      std::to_string(step) + "\n" + WriteBoardText(board);
            const int action = static_cast<int>(rng() % 10);
            if (action < 5 || placed.empty()) {
                const int p = static_cast<int>(rng() % kPointCount);
                if (shapes.Cell(p) != EMPTY) continue;
                const int side = rng() % 2 == 0 ? BLACK : WHITE;
                if (action == 0) {
                    // A light stone: only totals are asked, then it goes again.
                    shapes.PlaceLightly(p, side);
                    board[PointX(p)][PointY(p)] = side;
                    ExpectTotalsAgree(shapes, where + " lightly");
                    shapes.Take(p);
                    board[PointX(p)][PointY(p)] = EMPTY;
                } else {
                    shapes.Place(p, side);
                    board[PointX(p)][PointY(p)] = side;
                    placed.push_back(p);
                }
            } else if (action < 9) {
                shapes.Take(placed.back());
                board[PointX(placed.back())][PointY(placed.back())] = EMPTY;
                placed.pop_back();
            } else if (rng() % 2 == 0) {
                const std::size_t i = rng() % placed.size();
                shapes.Take(placed[i]);
                board[PointX(placed[i])][PointY(placed[i])] = EMPTY;
                placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                shapes.Load(board);
                placed.clear();
            }
            ASSERT_TRUE(shapes.Matches(board)) << where;
            ASSERT_EQ(shapes.Verify(), "") << where;
            if (step % 5 == 0) ExpectTotalsAgree(shapes, where);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// A light stone whose effects are then followed in full is an ordinary stone: the totals under it
// are right, and taking it leaves the effects as they were.
TEST(ShapeBoardEffectsTest, LightStoneFollowedInFullIsAnOrdinaryStone) {
    const test::VerifyEvery verify(1);  // every stone placed or taken
    std::mt19937 rng(22);
    for (int i = 0; i < 4; ++i) {
        BoardGrid board = test::MakePosition(rng, test::PositionKind::kScattered);
        ShapeBoard shapes;
        shapes.Load(board);
        shapes.TrackStonesOf(WHITE);
        const ShapeBoard before = shapes;
        int p = static_cast<int>(rng() % kPointCount);
        while (shapes.Cell(p) != EMPTY)
            p = (p + 1) % kPointCount;
        shapes.PlaceLightly(p, BLACK);
        shapes.FollowEffects();
        board[PointX(p)][PointY(p)] = BLACK;
        ASSERT_EQ(shapes.Verify(), "");
        ExpectTotalsAgree(shapes, WriteBoardText(board));
        shapes.Take(p);
        EXPECT_EQ(shapes.Verify(), "");
        EXPECT_EQ(shapes.TotalReplies().nodes, before.TotalReplies().nodes);
    }
}

// What a light stone of the untracked side does to the replies' totals is worked out once on a
// board and reused on that board plus one stone, where the two do not meet. Under every light
// stone, after stones placed as a search places them (one, then another in its place, two at
// once, one taken out of turn), the totals stay what AfterPlacing gives.
TEST(ShapeBoardEffectsTest, KeptLightStonesGiveTheTotalsOfWorkingThemOut) {
    const test::VerifyEvery verify(1);  // every stone placed or taken
    std::mt19937 rng(23);
    int covered_seen = 0;
    const test::PositionKind kinds[] = {test::PositionKind::kScattered,
                                        test::PositionKind::kFewScattered,
                                        test::PositionKind::kPlayed};
    for (int round = 0; round < 6; ++round) {
        BoardGrid board = test::MakePosition(rng, kinds[round % 3]);
        ShapeBoard shapes;
        shapes.Load(board);
        const int tracked = round % 2 == 0 ? BLACK : WHITE;
        shapes.TrackStonesOf(tracked);
        ASSERT_TRUE(shapes.StartKeepingLightStones());
        shapes.Empty().ForEach([&](int p) { shapes.KeepLightStone(p); });
        auto random_empty = [&] {
            int p = static_cast<int>(rng() % kPointCount);
            while (shapes.Cell(p) != EMPTY)
                p = (p + 1) % kPointCount;
            return p;
        };
        for (int step = 0; step < 8; ++step) {
            // Mostly one stone, as a call at depth three stands on; now and then two.
            std::vector<int> stones = {random_empty()};
            shapes.Place(stones[0], step % 2 == 0 ? tracked : Opponent(tracked));
            if (step % 4 == 3) {
                stones.push_back(random_empty());
                shapes.Place(stones[1], tracked);
            }
            for (int p : stones)
                board[PointX(p)][PointY(p)] = shapes.Cell(p);
            for (int i = 0; i < 40; ++i) {
                const int q = random_empty();
                // Where the kept work covers the light stone whole, it answers without it.
                bool covered = shapes.KeptCovers(q);
                ShapeBoard::Counts unplaced_counts{};
                ShapeBoard::ReplyTotals unplaced{};
                if (covered) {
                    unplaced_counts = shapes.UnplacedCounts(q, Opponent(tracked));
                    unplaced = shapes.UnplacedTotals(q, unplaced_counts);
                    ++covered_seen;
                }
                shapes.PlaceLightly(q, Opponent(tracked));
                if (covered) {
                    EXPECT_TRUE(unplaced_counts == shapes.Current());
                    const ShapeBoard::ReplyTotals placed = shapes.TotalReplies();
                    EXPECT_EQ(unplaced.nodes, placed.nodes);
                    EXPECT_EQ(unplaced.evaluations, placed.evaluations);
                    EXPECT_EQ(unplaced.draws, placed.draws);
                    EXPECT_TRUE(unplaced.forced == placed.forced);
                }
                board[PointX(q)][PointY(q)] = Opponent(tracked);
                ExpectTotalsAgree(shapes, "round " + std::to_string(round) + ", step " +
                                              std::to_string(step) + "\n" + WriteBoardText(board));
                shapes.Take(q);
                board[PointX(q)][PointY(q)] = EMPTY;
                if (::testing::Test::HasFailure()) return;
            }
            // The first stone goes out of turn now and then, which leaves the kept work behind.
            if (stones.size() == 2 && step == 7) std::swap(stones[0], stones[1]);
            while (!stones.empty()) {
                shapes.Take(stones.back());
                board[PointX(stones.back())][PointY(stones.back())] = EMPTY;
                stones.pop_back();
            }
            ASSERT_EQ(shapes.Verify(), "");
        }
    }
    EXPECT_GT(covered_seen, 100);
}

// Compares TopClassesAfterReplies with AfterPlacing for every reply of the board as it stands.
void ExpectTopClassesAgree(const ShapeBoard& shapes, const std::string& where) {
    const int tracked = shapes.TrackedSide();
    ShapeBoard::TopClasses tops[kPointCount];
    shapes.TopClassesAfterReplies(tops);
    shapes.Empty().Without(shapes.InClass(Opponent(tracked), 0)).ForEach([&](int p) {
        const ShapeBoard::Counts after = shapes.AfterPlacing(p, tracked);
        EXPECT_EQ(tops[p].of[0], after.top_class[0]) << "black, point " << p << "\n" << where;
        EXPECT_EQ(tops[p].of[1], after.top_class[1]) << "white, point " << p << "\n" << where;
    });
}

// Black's one point of its highest class lies on the line of white's reply at (0, 12), whose
// stone takes one of its twos: black's highest class after is that point's, one two lower,
// above every class black keeps elsewhere.
TEST(ShapeBoardEffectsTest, TopClassesFollowAPointTheReplyLowers) {
    const test::VerifyEvery verify(1);  // every stone placed or taken
    const std::string text =
        "...................\n"
        ".............x.....\n"
        "...................\n"
        "...................\n"
        "...................\n"
        "...................\n"
        "..........o........\n"
        "...................\n"
        "......o..........o.\n"
        ".............x.....\n"
        "...................\n"
        "............o......\n"
        "....x....o.........\n"
        "........x..........\n"
        "x..x.....x...o.....\n"
        "...................\n"
        "o................o.\n"
        ".x.................\n"
        "....x..............\n";
    std::istringstream in(text);
    BoardGrid board;
    std::string error;
    ASSERT_TRUE(ReadBoardText(in, board, error)) << error;
    ShapeBoard shapes;
    shapes.Load(board);
    shapes.TrackStonesOf(WHITE);
    ASSERT_FALSE(AnyForced(shapes.Current()));
    ASSERT_LT(shapes.TotalReplies().forced.First(), 0);
    ExpectTopClassesAgree(shapes, text);
}

// For a call at depth two without a forced reply, the highest classes after each reply come from
// the classes the effects hold (and, under a light stone, from what LightTally saw on its way):
// they equal what AfterPlacing gives, with a light stone or without, whether or not the totals
// were asked first.
TEST(ShapeBoardEffectsTest, TopClassesAfterRepliesEqualAfterPlacing) {
    const test::VerifyEvery verify(1);  // every stone placed or taken
    std::mt19937 rng(24);
    int boards_seen = 0;
    const test::PositionKind kinds[] = {test::PositionKind::kFewScattered,
                                        test::PositionKind::kSparse,
                                        test::PositionKind::kScattered};
    for (int round = 0; round < 900 && boards_seen < 300; ++round) {
        const BoardGrid board = test::MakePosition(rng, kinds[round % 3]);
        ShapeBoard shapes;
        shapes.Load(board);
        const int tracked = round % 4 < 2 ? BLACK : WHITE;
        shapes.TrackStonesOf(tracked);
        int q = -1;
        if (round % 3 != 0) {
            q = static_cast<int>(rng() % kPointCount);
            while (shapes.Cell(q) != EMPTY)
                q = (q + 1) % kPointCount;
            shapes.PlaceLightly(q, Opponent(tracked));
        }
        if (AnyForced(shapes.Current()) || shapes.EmptyCount() < 2) continue;
        if (round % 2 == 0 && shapes.TotalReplies().forced.First() >= 0) continue;
        bool forced_reply = false;
        const PointSet replies = shapes.Empty().Without(shapes.InClass(Opponent(tracked), 0));
        replies.ForEach([&](int p) { forced_reply |= AnyForced(shapes.AfterPlacing(p, tracked)); });
        if (forced_reply) continue;
        ++boards_seen;
        ShapeBoard::TopClasses tops[kPointCount];
        shapes.TopClassesAfterReplies(tops);
        replies.ForEach([&](int p) {
            const ShapeBoard::Counts after = shapes.AfterPlacing(p, tracked);
            EXPECT_EQ(tops[p].of[0], after.top_class[0])
                << "black, point " << p << ", light " << q << "\n"
                << WriteBoardText(board);
            EXPECT_EQ(tops[p].of[1], after.top_class[1])
                << "white, point " << p << ", light " << q << "\n"
                << WriteBoardText(board);
        });
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GE(boards_seen, 150);
}

}  // namespace
}  // namespace menrak
