#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/rule.h"
#include "strong/fitted_weights.h"
#include "tools/fit_evaluation/logistic_fit.h"
#include "tools/fit_evaluation/samples.h"
#include "tools/fit_evaluation/self_play.h"
#include "tools/fit_evaluation/valued_positions.h"

namespace menrak::fit {
namespace {

using strong::Combination;
using strong::GameSetup;
using strong::Stone;

constexpr int Code(Combination combination) {
    return static_cast<int>(combination);
}

double Uniform(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// Samples whose results are drawn from a logistic model of known weights: the fit must find
// them again, each weight on its own side (own or other, counted or strongest) and with its sign.
TEST(LogisticFitTest, RecoversTheWeightsOfTheModelTheResultsWereDrawnFrom) {
    Weights truth;
    truth.own = {0, 0.2, -0.3, 0.5, 0.1, 0.4, 0.8, 1.0, 1.5, 0.6, 0.9, 2.0, 2.5, 0, 0};
    truth.other = {0, -0.1, 0.4, 0.2, 0.7, -0.5, 1.2, 0.3, 1.0, 1.4, 0.2, 0.6, 1.8, 0, 0};
    truth.best_own = {0, 0.1, -0.2, 0.3, 0.0, 0.5, -0.4, 0.6, 0.2, 0.7, -0.3, 0.8, 0.4, 0, 0};
    truth.best_other = {0, 0.3, 0.1, -0.4, 0.6, 0.2, 0.5, -0.1, 0.9, 0.3, 0.4, -0.6, 1.0, 0, 0};
    std::mt19937_64 random(20261217);
    std::vector<Sample> samples(50000);
    for (Sample& sample : samples) {
        // kNothing is counted but weighs nothing; no sample has a five or a forbidden point.
        sample.own[0] = DrawBelow(random, 100);
        sample.other[0] = DrawBelow(random, 100);
        for (int c = 1; c < Code(Combination::kFive); ++c) {
            sample.own[c] = DrawBelow(random, 10) < 7 ? 0 : 1 + DrawBelow(random, 3);
            sample.other[c] = DrawBelow(random, 10) < 7 ? 0 : 1 + DrawBelow(random, 3);
        }
        // Half the samples with no strongest code, so that a shift of all the strongest codes'
        // weights of both sides together shows.
        sample.best_own =
            DrawBelow(random, 2) == 0 ? 0 : DrawBelow(random, Code(Combination::kFive));
        sample.best_other =
            DrawBelow(random, 2) == 0 ? 0 : DrawBelow(random, Code(Combination::kFive));
        const double p = 1 / (1 + std::exp(-Logit(truth, sample)));
        sample.result = Uniform(random) < p ? 1.0 : 0.0;
    }

    const Weights fitted = FitLogistic(samples, 0.1);
    for (int c = 0; c < strong::kCombinationCount; ++c) {
        EXPECT_NEAR(fitted.own[c], truth.own[c], 0.12) << CombinationName(Combination(c));
        EXPECT_NEAR(fitted.other[c], truth.other[c], 0.12) << CombinationName(Combination(c));
        // Each strongest code is in one sample of 26, fewer than each count: a wider margin.
        EXPECT_NEAR(fitted.best_own[c], truth.best_own[c], 0.25) << CombinationName(Combination(c));
        EXPECT_NEAR(fitted.best_other[c], truth.best_other[c], 0.25)
            << CombinationName(Combination(c));
    }
    for (const Combination unseen : {Combination::kNothing, Combination::kFive}) {
        EXPECT_EQ(fitted.own[Code(unseen)], 0);
        EXPECT_EQ(fitted.other[Code(unseen)], 0);
        EXPECT_EQ(fitted.best_own[Code(unseen)], 0);
        EXPECT_EQ(fitted.best_other[Code(unseen)], 0);
    }
    EXPECT_LE(MeanLogLoss(fitted, samples), MeanLogLoss(truth, samples));
}

// Black builds an open four on row 7 while white plays in the corners; the last two positions,
// where black has a point that makes five, give no sample.
TEST(SamplesTest, EachPositionIsSeenFromTheSideToMoveAndFivePointsAreLeftOut) {
    GameRecord game;
    game.setup = GameSetup{15, 15, Rule::kFreestyle};
    game.stones = {{7, 7, BLACK},   {7, 8, WHITE},  {8, 7, BLACK},  {0, 0, WHITE}, {9, 7, BLACK},
                   {14, 14, WHITE}, {10, 7, BLACK}, {0, 14, WHITE}, {11, 7, BLACK}};
    game.opening_stones = 2;
    struct Case {
        int winner;
        std::vector<double> results;
    };
    const Case cases[] = {
        {BLACK, {1, 0, 1, 0, 1}},
        {WHITE, {0, 1, 0, 1, 0}},
        {0, {0.5, 0.5, 0.5, 0.5, 0.5}},
    };
    const int winning_four = Code(Combination::kWinningFour);
    for (const Case& c : cases) {
        game.winner = c.winner;
        std::vector<Sample> samples;
        AddSamples(game, samples);
        ASSERT_EQ(samples.size(), c.results.size()) << "winner " << c.winner;
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(samples[i].result, c.results[i]) << "winner " << c.winner << ", sample " << i;
        // Black's open three: white to move sees it as the other side's, black as its own.
        EXPECT_EQ(samples[3].other[winning_four], 2);
        EXPECT_EQ(samples[3].own[winning_four], 0);
        EXPECT_EQ(samples[4].own[winning_four], 2);
        EXPECT_EQ(samples[4].other[winning_four], 0);
    }
}

// A value counts as a chance of winning for the side to move, a found win or loss as certain;
// the rules go apart; a position with a five to make teaches nothing and is left out.
TEST(ValuedPositionsTest, ValuesBecomeChancesOfTheSideToMoveByRule) {
    std::istringstream in(
        "19 0 300 9,9 10,10 8,8\n"
        "\n"
        "15 4 -300 7,7 7,8\n"
        "19 0 win 9,9 0,0 10,9 0,1 11,9 0,2\n"
        "19 0 loss 9,9 0,0 10,9 0,1 11,9 0,2 12,9\n"
        "15 1 0 7,7\n");
    ValuedSamples samples;
    std::string error;
    ASSERT_TRUE(ReadValuedPositions(in, 300, samples, error)) << error;
    EXPECT_EQ(samples.lines, (std::array<int, 3>{3, 1, 1}));
    ASSERT_EQ(samples.by_rule[0].size(), 2u);  // the five to make is left out
    EXPECT_NEAR(samples.by_rule[0][0].result, 1 / (1 + std::exp(-1.0)), 1e-12);
    EXPECT_EQ(samples.by_rule[0][1].result, 1.0);
    ASSERT_EQ(samples.by_rule[2].size(), 1u);
    EXPECT_NEAR(samples.by_rule[2][0].result, 1 / (1 + std::exp(1.0)), 1e-12);
    ASSERT_EQ(samples.by_rule[1].size(), 1u);
    EXPECT_EQ(samples.by_rule[1][0].result, 0.5);
}

TEST(ValuedPositionsTest, ALineThatIsNoPositionIsNamed) {
    const std::string bad[] = {
        "19 0 12 9,9 9,9",  // a point taken twice
        "19 0 12 9,19",     // off the board
        "19 2 12 9,9",      // no such rule
        "30 0 12 9,9",      // no such board
        "19 0 twelve 9,9",  // no value
        "19 0 12 9;9",      // no point
        "19 0 12 9,9,",     // no point
    };
    for (const std::string& line : bad) {
        std::istringstream in("19 0 5 9,9\n" + line + "\n");
        ValuedSamples samples;
        std::string error;
        EXPECT_FALSE(ReadValuedPositions(in, 200, samples, error)) << line;
        EXPECT_EQ(error, "line 2 is not a valued position: " + line);
    }
}

TEST(SelfPlayTest, AGameFollowsFromItsSeedAlone) {
    const GameSetup setups[] = {
        {15, 15, Rule::kFreestyle},
        {9, 9, Rule::kStandard},
        {15, 15, Rule::kRenju},
    };
    for (const GameSetup& setup : setups) {
        SCOPED_TRACE(static_cast<int>(setup.rule));
        GameRecipe recipe;
        recipe.setup = setup;
        recipe.seed = 42;
        recipe.min_nodes = 200;
        recipe.max_nodes = 600;
        const GameRecord first = PlayGame(recipe);
        const GameRecord again = PlayGame(recipe);
        ASSERT_EQ(first.stones.size(), again.stones.size());
        for (std::size_t i = 0; i < first.stones.size(); ++i) {
            EXPECT_EQ(first.stones[i].x, again.stones[i].x) << i;
            EXPECT_EQ(first.stones[i].y, again.stones[i].y) << i;
        }
        EXPECT_EQ(first.winner, again.winner);
        EXPECT_EQ(first.nodes, again.nodes);

        // A game of its rule: the opening in the centre, the sides alternating, one stone a
        // point, ended by a five for the winner unless drawn.
        EXPECT_GE(first.opening_stones, 2);
        EXPECT_LE(first.opening_stones, 4);
        EXPECT_GE(first.nodes, 200);
        EXPECT_LE(first.nodes, 600);
        PlainBoard board(setup.width, setup.height);
        for (int i = 0; i < static_cast<int>(first.stones.size()); ++i) {
            const Stone& stone = first.stones[i];
            EXPECT_EQ(stone.side, i % 2 == 0 ? BLACK : WHITE) << i;
            if (i < first.opening_stones) {
                EXPECT_LE(std::abs(stone.x - setup.width / 2), 3) << i;
                EXPECT_LE(std::abs(stone.y - setup.height / 2), 3) << i;
            }
            ASSERT_EQ(board.at(stone.x, stone.y), EMPTY) << i;
            const MoveVerdict verdict = JudgeMove(board, setup.rule, stone.x, stone.y, stone.side);
            const bool last = i + 1 == static_cast<int>(first.stones.size());
            EXPECT_EQ(verdict == MoveVerdict::kWins, last && first.end == GameEnd::kFive) << i;
            board.set(stone.x, stone.y, stone.side);
        }
        if (first.end == GameEnd::kFive) {
            EXPECT_EQ(first.winner, first.stones.back().side);
        }

        recipe.seed = 43;
        const GameRecord other = PlayGame(recipe);
        bool same = other.stones.size() == first.stones.size();
        for (std::size_t i = 0; same && i < first.stones.size(); ++i)
            same = other.stones[i].x == first.stones[i].x && other.stones[i].y == first.stones[i].y;
        EXPECT_FALSE(same) << "seeds 42 and 43 played the same game";
    }
}

// The committed table, as the search reads it: for the side to move, a point that makes an open
// four wins more surely than one that makes a four and an open three, which beats a lone four,
// which is worth something. Rows of own and other swapped, or results seen from the wrong side,
// break the order.
TEST(FittedWeightsTest, TheMoversThreatsAreWorthMoreTheStrongerTheyAre) {
    for (int rule = 0; rule < 3; ++rule) {
        const strong::FittedWeights& weights = strong::kFittedWeights[rule];
        SCOPED_TRACE(rule);
        EXPECT_GT(weights.own[Code(Combination::kWinningFour)],
                  weights.own[Code(Combination::kFourThree)]);
        EXPECT_GT(weights.own[Code(Combination::kFourThree)],
                  weights.own[Code(Combination::kFour)]);
        EXPECT_GT(weights.own[Code(Combination::kFour)], 0);
        EXPECT_GT(weights.own[Code(Combination::kWinningFour)],
                  weights.other[Code(Combination::kWinningFour)]);
        EXPECT_EQ(weights.own[Code(Combination::kNothing)], 0);
        EXPECT_EQ(weights.other[Code(Combination::kNothing)], 0);
    }
}

}  // namespace
}  // namespace menrak::fit
