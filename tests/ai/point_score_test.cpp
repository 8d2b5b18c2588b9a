#include "ai/point_score.h"

#include <gtest/gtest.h>

#include "ai/counters.h"
#include "ai/score_class.h"
#include "support/test_boards.h"

namespace menrak {
namespace {

// A source seeded like the game's, and a twin that predicts its draws.
struct Sources {
    RandomSource used;
    RandomSource twin;
    explicit Sources(std::uint32_t seed) {
        used.SeedRandom(seed);
        twin.SeedRandom(seed);
    }
};

TEST(ScorePointTest, EmptyBoardScoresOnlyNoiseWithOneDraw) {
    Sources s(1);
    const BoardGrid board;
    for (int x = kFirstPoint; x <= kLastPoint; x += 6) {
        for (const int side : {BLACK, WHITE}) {
            EXPECT_EQ(ScorePoint(board, s.used, x, 9, side),
                      s.twin.NextRandom() % point_score::kLastNoiseRange);
        }
    }
    EXPECT_EQ(s.used.draws(), s.twin.draws());
}

// The tests of TodaysRuleTest pin the numbers of the rule as point_score.h states it now: a change
// of the rule changes their expectations with it.

// Each band with its base, its noise and its draws in order. The lines run along E through
// (13, 13) with the rest of the board EMPTY.
TEST(TodaysRuleTest, TermsAndDrawsInOrder) {
    struct Case {
        const char* line;
        int (*expected)(RandomSource& twin);
        int draws;
    };
    const Case cases[] = {
        // one two
        {"____oX___", [](RandomSource& t) { return 500 + t.NextRandom() % 100; }, 1},
        // one open three, no four, no two
        {"____oXX__",
         [](RandomSource& t) {
             const int r1 = t.NextRandom(), r2 = t.NextRandom();
             return 90000 + r1 % 1000 + r2 % 100;
         },
         2},
        // a straight four counts two fours: no four term at all
        {"____oXXX_", [](RandomSource& t) { return t.NextRandom() % 100; }, 1},
        // exactly one four
        {"___YoXXX_",
         [](RandomSource& t) {
             const int r1 = t.NextRandom(), r2 = t.NextRandom();
             return 100000 + r1 % 10000 + r2 % 100;
         },
         2},
    };
    for (const Case& c : cases) {
        Sources s(77);
        BoardGrid board;
        testing::PutLine(board, 13, 13, dir::E, c.line, WHITE);
        const std::uint64_t before = s.used.draws();
        EXPECT_EQ(ScorePoint(board, s.used, 13, 13, WHITE), c.expected(s.twin)) << c.line;
        EXPECT_EQ(s.used.draws() - before, static_cast<std::uint64_t>(c.draws)) << c.line;
    }
}

// Two open threes and exactly one four: both terms, three draws, the double three's first.
TEST(TodaysRuleTest, DoubleThreeWithOneFourGetsBothTerms) {
    BoardGrid board;
    testing::PutLine(board, 13, 13, dir::E, "____oXX__", BLACK);
    testing::PutLine(board, 13, 13, dir::S, "____oXX__", BLACK);
    testing::PutLine(board, 13, 13, dir::SE, "___YoXXX_", BLACK);
    Sources s(5);
    const int r1 = s.twin.NextRandom(), r2 = s.twin.NextRandom(), r3 = s.twin.NextRandom();
    EXPECT_EQ(ScorePoint(board, s.used, 13, 13, BLACK),
              300000 + r1 % 10000 + r2 % 10000 + r3 % 100);
    EXPECT_EQ(s.used.draws(), s.twin.draws());
}

TEST(ScorePointTest, OccupiedPointScoresNoiseWithOneDraw) {
    Sources s(9);
    BoardGrid board;
    testing::PutLine(board, 13, 13, dir::E, "____oXX__", BLACK);
    board[13][13] = BLACK;
    EXPECT_EQ(ScorePoint(board, s.used, 13, 13, BLACK),
              s.twin.NextRandom() % point_score::kLastNoiseRange);
    EXPECT_EQ(s.used.draws(), s.twin.draws());
}

// Over every point of many random boards, the score lies in the band that the counts decide,
// and the number of draws is one plus one for each term that holds.
TEST(TodaysRuleTest, ScoreAndDrawsFollowFromTheCounts) {
    std::mt19937 rng(3);
    RandomSource random;
    random.SeedRandom(123);
    for (int i = 0; i < 60; ++i) {
        const BoardGrid board = testing::RandomBoard(rng, 0.1 + 0.05 * (i % 8));
        for (int x = kFirstPoint; x <= kLastPoint; ++x) {
            for (int y = kFirstPoint; y <= kLastPoint; ++y) {
                if (board[x][y] != EMPTY) continue;
                const int threes = CountThrees(board, x, y, WHITE);
                const int fours = CountFours(board, x, y, WHITE);
                const int twos = CountTwos(board, x, y, WHITE);
                int low = 500 * twos, noise = 99, draws = 1;
                if (threes >= 2) low += 200000, noise += 9999, ++draws;
                if (fours == 1) low += 100000, noise += 9999, ++draws;
                if (threes == 1) low += 90000, noise += 999, ++draws;

                const std::uint64_t before = random.draws();
                const int score = ScorePoint(board, random, x, y, WHITE);
                ASSERT_GE(score, low) << x << "," << y;
                ASSERT_LE(score, low + noise) << x << "," << y;
                ASSERT_EQ(random.draws() - before, static_cast<std::uint64_t>(draws));
            }
        }
    }
}

// Whatever the rule, every score lies between the bounds of its class and makes the class's draws:
// what the fast search works out from the rule holds of the score itself, at every point of
// random boards, for both sides.
TEST(ScoreClassTest, EveryScoreLiesInItsClassAndMakesItsDraws) {
    std::mt19937 rng(4);
    RandomSource random;
    random.SeedRandom(321);
    for (int i = 0; i < 60; ++i) {
        const BoardGrid board = testing::RandomBoard(rng, 0.1 + 0.05 * (i % 8));
        for (int x = kFirstPoint; x <= kLastPoint; ++x) {
            for (int y = kFirstPoint; y <= kLastPoint; ++y) {
                if (board[x][y] != EMPTY) continue;
                for (const int side : {BLACK, WHITE}) {
                    const int c = score_class::Of(shape::Pack(CountFours(board, x, y, side),
                                                              CountThrees(board, x, y, side),
                                                              CountTwos(board, x, y, side), 0));
                    const std::uint64_t before = random.draws();
                    const int score = ScorePoint(board, random, x, y, side);
                    ASSERT_GE(score, score_class::Low(c)) << x << "," << y;
                    ASSERT_LE(score, score_class::High(c)) << x << "," << y;
                    ASSERT_EQ(random.draws() - before,
                              static_cast<std::uint64_t>(1 + score_class::TermDraws(c)));
                }
            }
        }
    }
}

}  // namespace
}  // namespace menrak
