// Level 4 in the game: its answer comes back through the view's queue, and one that comes after
// the game moved on is dropped.
#include <gtest/gtest.h>

#include <chrono>

#include "game/game.h"
#include "tests/game/game_test_support.h"
#include "tests/game/recording_view.h"

namespace menrak {
namespace {

class Level4GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Start(1);
        game.SetThinkTime(std::chrono::milliseconds(50));
        game.SetLevel(4);
    }
    // Runs what Level 4's thread hands over until it has stopped thinking.
    void RunUntilAnswered() {
        while (game.Thinking())
            ASSERT_TRUE(view.RunPosted());
    }

    RecordingView view;
    Game game{view};
};

TEST_F(Level4GameTest, TheAnswerLandsThroughTheViewAndPressesWaitForIt) {
    game.PressAt(13, 13);
    EXPECT_TRUE(game.Thinking());
    EXPECT_FALSE(game.CanPlay());
    EXPECT_EQ(view.thinking_started, 1);
    game.PressAt(5, 5);  // turned away
    EXPECT_EQ(CountStones(game.Board(), BLACK), 1);
    RunUntilAnswered();
    EXPECT_EQ(view.thinking_ended, 1);
    EXPECT_EQ(CountStones(game.Board(), WHITE), 1);
    EXPECT_TRUE(game.CanPlay());
    EXPECT_FALSE(view.status[4].empty());
    ExpectPictureMatchesBoard(view, game.Board());
    EXPECT_TRUE(view.debug_grid == game.Board());
}

TEST_F(Level4GameTest, AnAnswerAfterANewGameIsDropped) {
    game.PressAt(13, 13);
    game.InitBoard();
    EXPECT_FALSE(game.Thinking());
    // The stopped search has handed over its answer, or progress; none of it lands.
    view.RunPosted(std::chrono::milliseconds(200));
    EXPECT_EQ(CountStones(game.Board(), WHITE), 0);
    EXPECT_EQ(CountStones(game.Board(), BLACK), 0);
    EXPECT_TRUE(view.stones.empty());
    game.PressAt(13, 13);
    RunUntilAnswered();
    EXPECT_EQ(CountStones(game.Board(), WHITE), 1);
}

// A level change during the search asks the move again at the new level, here at once.
TEST_F(Level4GameTest, ALevelChangeAsksTheMoveAgainAtTheNewLevel) {
    game.PressAt(13, 13);
    game.SetLevel(1);
    EXPECT_FALSE(game.Thinking());
    EXPECT_EQ(CountStones(game.Board(), WHITE), 1);
    view.RunPosted(std::chrono::milliseconds(200));
    EXPECT_EQ(CountStones(game.Board(), WHITE), 1);
    ExpectPictureMatchesBoard(view, game.Board());
}

}  // namespace
}  // namespace menrak
