#include "ai/shape_board.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "ai/counters.h"
#include "ai/line_patterns.h"
#include "ai/point_set.h"
#include "ai/score_class.h"
#include "ai/shape_board_effects.h"
#include "board/board_text.h"
#include "board/five.h"
#include "random_positions.h"
#include "support/test_boards.h"
#include "verify_every.h"

namespace menrak {
namespace {

// What the straight-line counters say of a stone of side on the EMPTY point p of board, packed
// as ShapeBoard packs one side's shapes.
std::uint32_t CountedShapes(const BoardGrid& board, int p, int side) {
    const int x = PointX(p);
    const int y = PointY(p);
    return shape::Pack(CountFours(board, x, y, side), CountThrees(board, x, y, side),
                       CountTwos(board, x, y, side), 0);
}

// The counts of a depth-1 node, from the counters alone.
ShapeBoard::Counts CountedCounts(const BoardGrid& board) {
    ShapeBoard::Counts counts{};
    counts.top_class[0] = counts.top_class[1] = -1;
    for (int p = 0; p < kPointCount; ++p) {
        if (board[PointX(p)][PointY(p)] != EMPTY) continue;
        ++counts.empty;
        for (int side : {BLACK, WHITE}) {
            const int s = side - 1;
            const std::uint32_t shapes = CountedShapes(board, p, side);
            const int fours = shape::Fours(shapes);
            const int threes = shape::Threes(shapes);
            counts.flagged[s][ShapeBoard::kFive] += MakesFive(board, PointX(p), PointY(p), side);
            counts.flagged[s][ShapeBoard::kDoubleFour] += fours >= 2;
            counts.flagged[s][ShapeBoard::kFourThree] += fours >= 1 && threes >= 1;
            const int c = score_class::Of(shapes);
            for (int k = 0; k < score_class::TermDraws(c); ++k)
                ++counts.flagged[s][ShapeBoard::TermDrawFlag(k)];
            counts.quiet[s] += c == score_class::kQuiet;
            counts.top_class[s] = std::max(counts.top_class[s], c);
        }
    }
    return counts;
}

// Every point's shapes and every flag against the counters, at EMPTY points and, as the shapes a
// stone would make if the point were EMPTY, at occupied ones; the counts of a node against the
// counters; and Verify.
void ExpectAgreesWithTheCounters(const ShapeBoard& shapes, BoardGrid board,
                                 const std::string& where) {
    ASSERT_EQ(shapes.Verify(), "") << where;
    ASSERT_TRUE(shapes.Matches(board)) << where;
    for (int p = 0; p < kPointCount; ++p) {
        const int x = PointX(p);
        const int y = PointY(p);
        const int stone = board[x][y];
        board[x][y] = EMPTY;
        for (int side : {BLACK, WHITE}) {
            const std::uint32_t kept = shape::OfSide(shapes.Shapes(p), side);
            ASSERT_EQ(kept - shape::Pack(0, 0, 0, shape::Fives(kept)),
                      CountedShapes(board, p, side))
                << where << " at " << x << "," << y;
            ASSERT_EQ(shape::Five(kept), MakesFive(board, x, y, side))
                << where << " at " << x << "," << y;
        }
        board[x][y] = stone;
    }
    EXPECT_TRUE(shapes.Current() == CountedCounts(board)) << where;
}

// Random stones placed and taken, now spread over the board, now crowded into a corner where
// lines grow, with everything checked after each step and AfterPlacing checked against placing.
TEST(ShapeBoardTest, RandomPlacesAndTakesKeepEverythingEqualToTheCells) {
    const test::VerifyEvery verify(1);  // every stone placed or taken
    std::mt19937 rng(11);
    for (int round = 0; round < 6; ++round) {
        ShapeBoard shapes;
        BoardGrid board;
        if (round % 2 == 1) {
            board = testing::RandomBoard(rng, 0.1 * round);
            shapes.Load(board);
        }
        const int span = round < 3 ? kPointsPerSide : 7;
        for (int step = 0; step < 150; ++step) {
            const int x = kFirstPoint + static_cast<int>(rng() % span);
            const int y = kFirstPoint + static_cast<int>(rng() % span);
            const int p = PointIndex(x, y);
            const int side = rng() % 2 == 0 ? BLACK : WHITE;
            const std::string where = "round " + std::to_string(round) + ", step " +
                                      std::to_string(step) + "\n" + WriteBoardText(board);
            if (board[x][y] == EMPTY) {
                ShapeBoard placed = shapes;
                placed.Place(p, side);
                ASSERT_TRUE(shapes.AfterPlacing(p, side) == placed.Current())
                    << where << " placing at " << x << "," << y;
                shapes.Place(p, side);
                board[x][y] = side;
            } else {
                shapes.Take(p);
                board[x][y] = EMPTY;
            }
            ExpectAgreesWithTheCounters(shapes, board, where);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// AfterPlacing at every EMPTY point for both sides of crowded boards, where many classes change.
TEST(ShapeBoardTest, AfterPlacingEqualsPlacingThenReading) {
    const test::VerifyEvery verify(1);  // every stone placed or taken
    std::mt19937 rng(12);
    for (int i = 0; i < 8; ++i) {
        const BoardGrid board = testing::RandomBoard(rng, 0.15 + 0.08 * i);
        ShapeBoard shapes;
        shapes.Load(board);
        for (int p = 0; p < kPointCount; ++p) {
            if (shapes.Cell(p) != EMPTY) continue;
            for (int side : {BLACK, WHITE}) {
                const ShapeBoard::Counts predicted = shapes.AfterPlacing(p, side);
                const ShapeBoard::CountsChange change = shapes.ChangeOfPlacing(p, side);
                if (change.class_changes >= 0) {
                    ASSERT_TRUE(shapes.AfterChange(change) == predicted) << "change at " << p;
                }
                shapes.Place(p, side);
                ASSERT_TRUE(predicted == shapes.Current())
                    << "board " << i << " at " << PointX(p) << "," << PointY(p) << "\n"
                    << WriteBoardText(board);
                shapes.Take(p);
            }
        }
        EXPECT_EQ(shapes.Verify(), "");
        EXPECT_TRUE(shapes.Matches(board));
    }
}

// Every entry of the line table is what the counters see at a point whose line, along any of the
// four lines and anywhere on the board, holds the key's eight cells; and it is small enough that
// four lines add up without carrying into the next field.
TEST(LineShapeTableTest, EveryKeyIsWhatTheCountersSeeOnAnyLine) {
    const std::uint32_t* table = LineShapeTable();
    const Direction lines[4] = {dir::E, dir::S, dir::SE, dir::NE};
    const int code[3] = {EMPTY, BLACK, WHITE};
    for (int key = 0; key < kLineKeyCount; ++key) {
        const Direction d = lines[key % 4];
        const int x = key % 2 == 0 ? 8 : 18;
        const int y = key % 3 == 0 ? 9 : 17;
        BoardGrid board;
        for (int j = 0, rest = key; j < 8; ++j, rest /= 3) {
            const int step = j < 4 ? j - 4 : j - 3;
            board[x + step * d.dx][y + step * d.dy] = code[rest % 3];
        }
        for (int side : {BLACK, WHITE}) {
            const std::uint32_t s = shape::OfSide(table[key], side);
            ASSERT_EQ(shape::Fours(s), CountFours(board, x, y, side)) << key;
            ASSERT_EQ(shape::Threes(s), CountThrees(board, x, y, side)) << key;
            ASSERT_EQ(shape::Twos(s), CountTwos(board, x, y, side)) << key;
            ASSERT_EQ(shape::Fives(s), MakesFive(board, x, y, side) ? 1 : 0) << key;
            ASSERT_LE(shape::Fours(s), 5) << key;
            ASSERT_LE(shape::Threes(s), 2) << key;
            ASSERT_LE(shape::Twos(s), 2) << key;
        }
    }
}

// PointSet against a std::set of the same points.
TEST(PointSetTest, AgreesWithASetOfPoints) {
    std::mt19937 rng(13);
    for (int round = 0; round < 50; ++round) {
        PointSet a, b;
        std::set<int> sa, sb;
        for (int i = 0; i < static_cast<int>(rng() % 200); ++i) {
            const int p = static_cast<int>(rng() % kPointCount);
            a.Set(p);
            sa.insert(p);
            const int q = static_cast<int>(rng() % kPointCount);
            b.Set(q);
            sb.insert(q);
        }
        for (int i = 0; i < 30; ++i) {
            const int p = static_cast<int>(rng() % kPointCount);
            a.Clear(p);
            sa.erase(p);
        }
        a.Set(kPointCount - 1);
        sa.insert(kPointCount - 1);
        ASSERT_EQ(a.Count(), static_cast<int>(sa.size()));
        ASSERT_EQ(a.First(), *sa.begin());
        std::vector<int> visited;
        a.ForEach([&](int p) { visited.push_back(p); });
        ASSERT_EQ(visited, std::vector<int>(sa.begin(), sa.end()));
        for (int p = 0; p < kPointCount; ++p) {
            ASSERT_EQ(a.Test(p), sa.count(p) == 1);
            ASSERT_EQ(a.CountBelow(p),
                      static_cast<int>(std::distance(sa.begin(), sa.lower_bound(p))));
        }
        std::set<int> without;
        for (int p : sa) {
            if (sb.count(p) == 0) without.insert(p);
        }
        visited.clear();
        a.Without(b).ForEach([&](int p) { visited.push_back(p); });
        ASSERT_EQ(visited, std::vector<int>(without.begin(), without.end()));
        a |= b;
        sa.insert(sb.begin(), sb.end());
        ASSERT_EQ(a.Count(), static_cast<int>(sa.size()));
    }
    EXPECT_EQ(PointSet{}.First(), -1);
}

// Debug builds stop at a stone taken off an EMPTY point or placed on an occupied one, before the
// keys are corrupted.
#ifndef NDEBUG
TEST(ShapeBoardDeathTest, PreconditionsAreAsserted) {
    ShapeBoard shapes;
    EXPECT_DEATH(shapes.Take(PointIndex(13, 13)), "");
    shapes.Place(PointIndex(13, 13), BLACK);
    EXPECT_DEATH(shapes.Place(PointIndex(13, 13), WHITE), "");
    EXPECT_DEATH(shapes.AfterPlacing(PointIndex(13, 13), WHITE), "");
    EXPECT_DEATH(shapes.Place(PointIndex(13, 14), EMPTY), "");
}
#endif

// Matches sees a board that differs in one cell, margin included.
TEST(ShapeBoardTest, MatchesComparesEveryCell) {
    BoardGrid board;
    board[13][13] = BLACK;
    ShapeBoard shapes;
    shapes.Load(board);
    EXPECT_TRUE(shapes.Matches(board));
    for (auto [x, y] : {std::pair{13, 13}, std::pair{4, 22}, std::pair{0, 0}, std::pair{26, 3}}) {
        BoardGrid other = board;
        other[x][y] = other[x][y] == EMPTY ? WHITE : EMPTY;
        EXPECT_FALSE(shapes.Matches(other)) << x << "," << y;
    }
}

}  // namespace

// Breaks one piece of a board's derived state at a time.
struct ShapeBoardTestAccess {
    static void Toggle(PointSet& set, int p) {
        if (set.Test(p)) {
            set.Clear(p);
        } else {
            set.Set(p);
        }
    }
    static void Break(ShapeBoard& b, int what) {
        const int p = PointIndex(13, 13);  // EMPTY in the test's board
        const int grid = kGridOfPoint[p];
        switch (what) {
            case 0:
                b.cell_[0] = BLACK;
                break;  // a stone on the margin
            case 1:
                b.cell_[grid] = WHITE;
                break;
            case 2:
                ++b.key_[grid][2];
                break;
            case 3:
                b.shapes_[grid] += 1;
                break;
            case 4:
                b.empty_.Clear(p);
                break;
            case 5:
                ++b.empty_count_;
                break;
            case 6:
                Toggle(b.flagged_[0][ShapeBoard::TermDrawFlag(0)], p);
                break;
            case 7:
                --b.flagged_count_[1][ShapeBoard::kFourThree];
                break;
            case 8:
                Toggle(b.in_class_[1][5], p);
                break;
            case 9:
                ++b.class_count_[0][0];
                break;
            case 10:
                b.classes_present_[1] ^= std::uint64_t{1} << 40;
                break;
        }
    }
    // The effects of a stone on (13, 13), while they are followed: one slot, or their sum.
    static void BreakEffects(ShapeBoard& b, bool sum) {
        const int p = PointIndex(13, 13);
        if (sum) {
            ++b.effects_->sum[p].word;
        } else {
            b.effects_->change[p][5] ^= 1;
        }
    }
    static constexpr int kWays = 11;
    // What Verify says of each way, the point being (13, 13).
    static constexpr const char* kSaid[kWays] = {
        "margin cell (0, 0) holds 1, not EMPTY",
        // The point's own keys leave it out: the first key that reads it breaks.
        "key of point (9, 9) on line 2 is ",
        "key of point (13, 13) on line 2 is ",
        "shapes of point (13, 13) are ",
        "Empty() lacks point (13, 13)",
        "EmptyCount() is ",
        "Flagged(black, 3) lacks point (13, 13)",
        "FlaggedCount(white, 2) is ",
        "InClass(white, 5) holds point (13, 13)",
        "the count of InClass(black, 0) is ",
        "ClassesPresent(white) bit 40 is set, InClass(white, 40) is empty",
    };
};

namespace {

// Verify recomputes each piece of the derived state: breaking any one of them makes it say which
// and where.
TEST(ShapeBoardTest, VerifySeesEachPieceOfTheStateBroken) {
    std::mt19937 rng(14);
    BoardGrid board = testing::RandomBoard(rng, 0.3);
    board[13][13] = EMPTY;
    ShapeBoard shapes;
    shapes.Load(board);
    ASSERT_EQ(shapes.Verify(), "");
    for (int what = 0; what < ShapeBoardTestAccess::kWays; ++what) {
        ShapeBoard broken = shapes;
        ShapeBoardTestAccess::Break(broken, what);
        EXPECT_NE(broken.Verify().find(ShapeBoardTestAccess::kSaid[what]), std::string::npos)
            << "piece " << what << ": " << broken.Verify();
    }
}

// So does breaking the effects it follows for a side.
TEST(ShapeBoardTest, VerifySeesTheEffectsBroken) {
    std::mt19937 rng(15);
    BoardGrid board = testing::RandomBoard(rng, 0.3);
    board[13][13] = EMPTY;
    ShapeBoard shapes;
    shapes.Load(board);
    shapes.TrackStonesOf(BLACK);
    ASSERT_EQ(shapes.Verify(), "");
    for (const bool sum : {false, true}) {
        ShapeBoard broken = shapes;
        ShapeBoardTestAccess::BreakEffects(broken, sum);
        const std::string said = sum ? "the effects of a stone on point (13, 13): their sum is "
                                     : "the effects of a stone on point (13, 13), slot 5, are ";
        EXPECT_NE(broken.Verify().find(said), std::string::npos) << broken.Verify();
    }
}

}  // namespace
}  // namespace menrak
