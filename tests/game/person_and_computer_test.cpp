// The person's move, the computer's answer, new games and levels, through a view that records.
#include <gtest/gtest.h>

#include "board/five.h"
#include "game/game.h"
#include "tests/game/game_test_support.h"
#include "tests/game/recording_view.h"

namespace menrak {
namespace {

// Begins each test with a new game on seed 1, so that the computer's answers repeat.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override { game.Start(1); }

    void Press(int x, int y) { game.PressAt(x, y); }

    // view has to stay declared before game: members are built in this order and destroyed in
    // reverse, so the view outlives the game that refers to it.
    RecordingView view;
    Game game{view};
};

TEST_F(GameTest, StartsWithAnEmptyBoardAtLevelOne) {
    EXPECT_EQ(game.SearchDepth(), 2);
    EXPECT_TRUE(game.CanPlay());
    EXPECT_EQ(game.state().NodeCount, 0);
    EXPECT_EQ(CountStones(game.Board(), EMPTY), kGridSize * kGridSize);
    EXPECT_EQ(view.empty_boards, 1);
    EXPECT_EQ(view.result, "");
    for (const auto& text : view.status)
        EXPECT_EQ(text, "");
    EXPECT_EQ(view.marker_x, 13);
    EXPECT_EQ(view.marker_y, 13);
}

struct PointCase {
    int x, y;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PointCase. Failures then name the point instead of its raw bytes.
void PrintTo(const PointCase& c, std::ostream* out) {
    *out << "point " << c.x << "," << c.y;
}

class PointPlayed : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointPlayed, IsBlackAndTheComputerAnswersOnce) {
    const PointCase c = GetParam();
    RecordingView view;
    Game game(view);
    game.Start(1);
    game.PressAt(c.x, c.y);
    EXPECT_EQ(game.Board()[c.x][c.y], BLACK);
    EXPECT_EQ(CountStones(game.Board(), BLACK), 1);
    ASSERT_EQ(CountStones(game.Board(), WHITE), 1);
    ASSERT_EQ(view.stones.size(), 2u);
    EXPECT_EQ(view.stones[0], (RecordingView::Stone{c.x, c.y, BLACK}));
    const auto white = view.stones[1];
    EXPECT_EQ(white.side, WHITE);
    EXPECT_EQ(view.marker_x, white.x);
    EXPECT_EQ(view.marker_y, white.y);
    EXPECT_TRUE(game.CanPlay());
    ExpectPictureMatchesBoard(view, game.Board());
}

INSTANTIATE_TEST_SUITE_P(CornersAndCentre, PointPlayed,
                         ::testing::Values(PointCase{4, 4}, PointCase{5, 5}, PointCase{4, 22},
                                           PointCase{22, 4}, PointCase{22, 22}, PointCase{13, 13}));

TEST_F(GameTest, PointBesideTheBoardPlacesNothing) {
    // What a press on the picture's outer pixels maps to, and points further out.
    const int beside[][2] = {{3, 13}, {23, 13}, {13, 3}, {13, 23}, {3, 3}, {23, 23}, {0, 30}};
    for (const auto& point : beside)
        game.PressAt(point[0], point[1]);
    EXPECT_EQ(CountStones(game.Board(), EMPTY), kGridSize * kGridSize);
    EXPECT_TRUE(view.stones.empty());
    EXPECT_EQ(view.status[5], "");
}

TEST_F(GameTest, OccupiedPointIsRefusedUntilTheNextGoodMove) {
    Press(13, 13);
    const BoardGrid before = game.Board();
    // The last stone drawn is the computer's answer, so the two presses below try an occupied
    // point of each colour.
    const auto white = view.stones.back();
    Press(white.x, white.y);
    EXPECT_EQ(view.status[5], "Can't put chess here!");
    Press(13, 13);
    EXPECT_EQ(view.status[5], "Can't put chess here!");
    EXPECT_TRUE(game.Board() == before);

    Press(4, 4);
    EXPECT_EQ(view.status[5], "");
    EXPECT_EQ(game.Board()[4][4], BLACK);
}

TEST_F(GameTest, BlackFiveWinsAndLaterPressesAreIgnoredSilently) {
    // Set on the board directly, without turns or drawing. x 5 to 8 are four in a line, and the
    // press on 9,10 makes the five.
    for (int x = 5; x <= 8; ++x)
        game.board()[x][10] = BLACK;
    Press(9, 10);
    EXPECT_EQ(view.result, "贏");
    EXPECT_EQ(CountStones(game.Board(), WHITE), 0);
    // The grid is shown after the computer's turn, and a winning press leaves it none.
    EXPECT_EQ(view.debug_grid_shows, 0);

    const BoardGrid finished = game.Board();
    Press(15, 15);
    Press(9, 10);  // occupied, yet no message: the game is over
    EXPECT_TRUE(game.Board() == finished);
    EXPECT_EQ(view.status[5], "");
}

TEST_F(GameTest, WhiteFiveLosesAndLaterPressesAreIgnored) {
    for (int x = 5; x <= 8; ++x)
        game.board()[x][5] = WHITE;
    // A press far from the line, so white is free to win at 4,5 or 9,5.
    Press(20, 20);
    EXPECT_EQ(game.Board()[4][5], WHITE);  // the first winning point in scan order
    EXPECT_EQ(view.result, "輸");
    EXPECT_EQ(view.debug_grid_shows, 1);
    EXPECT_TRUE(view.debug_grid == game.Board());
    // CanPlay stays true after a lost game, so it is not what turns away the presses below.
    EXPECT_TRUE(game.CanPlay());

    const BoardGrid finished = game.Board();
    Press(12, 12);
    Press(4, 5);
    EXPECT_TRUE(game.Board() == finished);
    EXPECT_EQ(view.status[5], "");
}

// Two columns of each colour in turn: no line of the pattern holds more than two alike.
int NoFiveColour(int x, int y) {
    // A step in x adds 1, so colours run in pairs: from 4,4 the remainders 0, 1, 2, 3 give black,
    // black, white, white. A step in y adds 2 and the colours alternate. Both diagonals change the
    // remainder by one, which gives pairs again.
    return (x + 2 * y) % 4 < 2 ? BLACK : WHITE;
}

TEST_F(GameTest, BoardFilledWithoutFiveIsADraw) {
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y)
            game.board()[x][y] = NoFiveColour(x, y);
    }
    ASSERT_EQ(NoFiveColour(4, 4), BLACK);
    // The pattern has black on this point, so the press completes it without making a five. The
    // two checks below make sure that no five stands there beforehand either.
    game.board()[4][4] = EMPTY;
    ASSERT_FALSE(HasFive(game.Board(), BLACK));
    ASSERT_FALSE(HasFive(game.Board(), WHITE));

    Press(4, 4);
    EXPECT_EQ(game.Board()[4][4], BLACK);
    EXPECT_EQ(view.stones.size(), 1u);  // no white stone anywhere
    EXPECT_EQ(view.result, "和");
    EXPECT_TRUE(game.CanPlay());
    EXPECT_EQ(view.debug_grid_shows, 1);
    // Unlike a win or a loss, a draw does not silence later presses: the full board still answers
    // that the point is taken.
    Press(10, 10);
    EXPECT_EQ(view.status[5], "Can't put chess here!");
}

TEST_F(GameTest, ComputerMoveShowsProgressAndCountsItsOwnSearchCalls) {
    Press(13, 13);
    // A lone black stone on the centre, seed 1, depth 2.
    EXPECT_EQ(game.Board()[14][13], WHITE);
    // These exact figures hold for this seed, depth and position; a change to the search that
    // visits other nodes shows up here.
    EXPECT_EQ(game.state().NodeCount, 225);
    EXPECT_EQ(view.status[3], "99");
    EXPECT_EQ(view.status[4], "225");
    EXPECT_EQ(view.events_let_in, 361);
    EXPECT_TRUE(view.debug_grid == game.Board());

    // Each move counts from 0, whatever was counted before.
    game.state().NodeCount = 1'000'000'000'000;
    Press(4, 4);
    // The count was set to a million million before the press, so a value under a million is
    // possible only if the move started again from 0.
    EXPECT_GT(game.state().NodeCount, 0);
    EXPECT_LT(game.state().NodeCount, 1'000'000);
    EXPECT_EQ(view.status[4], std::to_string(game.state().NodeCount));
}

TEST_F(GameTest, LevelsSetTheDepthAndANewGameKeepsIt) {
    // The depth is the level plus one: 3 gives 4, 2 gives 3 and 1 gives 2. InitBoard clears the
    // stones, the texts and the marker but leaves the depth at 3.
    game.SetLevel(3);
    EXPECT_EQ(game.SearchDepth(), 4);
    game.SetLevel(2);
    EXPECT_EQ(game.SearchDepth(), 3);
    Press(13, 13);
    game.InitBoard();
    EXPECT_EQ(game.SearchDepth(), 3);
    EXPECT_EQ(CountStones(game.Board(), EMPTY), kGridSize * kGridSize);
    EXPECT_TRUE(view.stones.empty());
    EXPECT_EQ(view.result, "");
    for (const auto& text : view.status)
        EXPECT_EQ(text, "");
    EXPECT_EQ(view.marker_x, 13);
    game.SetLevel(1);
    EXPECT_EQ(game.SearchDepth(), 2);
}

TEST_F(GameTest, NewGameLeavesTheDebugGridAsItWas) {
    Press(13, 13);
    const BoardGrid shown = view.debug_grid;
    game.InitBoard();
    EXPECT_TRUE(view.debug_grid == shown);
    // Still the one showing from the computer's move, so InitBoard did not draw the same grid
    // again.
    EXPECT_EQ(view.debug_grid_shows, 1);
}

}  // namespace
}  // namespace menrak
