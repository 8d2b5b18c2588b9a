// What happens when presses, commands and level changes arrive while the computer moves or the
// demo runs: they reach the game where the view lets events in.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/five.h"
#include "game/game.h"
#include "tests/game/game_test_support.h"
#include "tests/game/recording_view.h"

namespace menrak {
namespace {

class TaskTest : public ::testing::Test {
  protected:
    void SetUp() override { game.Start(1); }

    void Press(int x, int y) { game.PressAt(x, y); }

    // Runs action once, when events are let in for the n-th time.
    void At(int n, std::function<void()> action) {
        view.on_events = [n, action](int count) {
            if (count == n) action();
        };
    }

    RecordingView view;
    Game game{view};
};

// The stones of a whole demo run from a random state, with nothing else going on.
std::vector<RecordingView::Stone> QuietDemo(std::uint32_t random_state, int depth,
                                            std::string* result = nullptr) {
    RecordingView view;
    Game game(view);
    game.Start(0);
    game.state().random.set_state(random_state);
    game.SetSearchDepth(depth);
    game.Demo();
    if (result) *result = view.result;
    return view.stones;
}

void ExpectAWholeDemo(const RecordingView& view, const BoardGrid& board) {
    ASSERT_GE(view.stones.size(), 2u);
    EXPECT_EQ(view.stones[0], (RecordingView::Stone{14, 14, BLACK}));
    for (std::size_t i = 0; i < view.stones.size(); ++i) {
        EXPECT_EQ(view.stones[i].side, i % 2 == 0 ? BLACK : WHITE) << "stone " << i;
    }
    const int last = view.stones.back().side;
    if (HasFive(board, WHITE)) {
        EXPECT_EQ(view.result, "白棋贏");
        EXPECT_EQ(last, WHITE);
    } else if (HasFive(board, BLACK)) {
        EXPECT_EQ(view.result, "黑棋贏");
        EXPECT_EQ(last, BLACK);
    } else {
        EXPECT_EQ(view.result, "和");
        EXPECT_EQ(view.stones.size(), static_cast<std::size_t>(kPointCount));
    }
    EXPECT_EQ(view.marker_x, view.stones.back().x);
    EXPECT_EQ(view.marker_y, view.stones.back().y);
    ExpectPictureMatchesBoard(view, board);
}

TEST_F(TaskTest, PressDuringTheComputerMoveIsIgnored) {
    At(5, [&] {
        EXPECT_FALSE(game.CanPlay());
        Press(4, 4);
        Press(13, 13);
    });
    Press(13, 13);
    EXPECT_EQ(CountStones(game.Board(), BLACK), 1);
    EXPECT_EQ(CountStones(game.Board(), WHITE), 1);
    EXPECT_EQ(view.status[5], "");
    EXPECT_EQ(view.events_let_in, 361);
    ExpectPictureMatchesBoard(view, game.Board());
}

TEST_F(TaskTest, NewGameDuringTheComputerMoveStopsItAndClearsTheBoard) {
    At(100, [&] { game.InitBoard(); });
    Press(13, 13);
    EXPECT_EQ(view.events_let_in, 100);  // stopped at once
    EXPECT_EQ(CountStones(game.Board(), EMPTY), kGridSize * kGridSize);
    EXPECT_TRUE(view.stones.empty());
    EXPECT_EQ(view.empty_boards, 2);
    EXPECT_EQ(view.debug_grid_shows, 0);
    EXPECT_TRUE(game.CanPlay());
    EXPECT_FALSE(game.TaskRunning());

    // The new game is played as usual.
    view.on_events = nullptr;
    Press(10, 10);
    EXPECT_EQ(CountStones(game.Board(), WHITE), 1);
    ExpectPictureMatchesBoard(view, game.Board());
}

TEST_F(TaskTest, DemoDuringTheComputerMoveRunsAsIfNothingHadBeenRunning) {
    // Depth 1 keeps the two whole demos quick; the search lets events in all the same.
    game.SetSearchDepth(1);
    std::uint32_t random_at_request = 0;
    bool asked = false;
    view.on_events = [&](int count) {
        if (count == 70 && !asked) {
            asked = true;
            random_at_request = game.state().random.state();
            game.Demo();
        }
    };
    Press(13, 13);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(game.TaskRunning());
    EXPECT_TRUE(game.CanPlay());
    ExpectAWholeDemo(view, game.Board());
    std::string quiet_result;
    EXPECT_EQ(view.stones, QuietDemo(random_at_request, 1, &quiet_result));
    EXPECT_EQ(view.result, quiet_result);
}

TEST_F(TaskTest, TheLastCommandAskedForWins) {
    At(10, [&] {
        game.Demo();
        game.InitBoard();
    });
    Press(13, 13);
    EXPECT_EQ(CountStones(game.Board(), EMPTY), kGridSize * kGridSize);
    EXPECT_TRUE(view.stones.empty());
    EXPECT_EQ(view.result, "");
}

TEST_F(TaskTest, LevelChosenDuringASearchCountsFromTheNextSearch) {
    game.SetLevel(2);
    int stones_seen_wrong = 0;
    view.on_events = [&](int count) {
        if (count == 1) game.SetLevel(1);
        // Whatever runs here sees the real position: the black stone and no trial stone.
        if (CountStones(game.Board(), BLACK) != 1 || CountStones(game.Board(), WHITE) != 0) {
            ++stones_seen_wrong;
        }
    };
    Press(13, 13);
    EXPECT_EQ(stones_seen_wrong, 0);
    EXPECT_EQ(game.SearchDepth(), 2);
    EXPECT_EQ(game.state().SearchDepth, 3);  // the search ran at the depth it started with
    EXPECT_EQ(game.state().NodeCount, 4929);
    EXPECT_EQ(view.events_let_in, 361);

    view.on_events = nullptr;
    Press(4, 4);
    EXPECT_EQ(game.state().SearchDepth, 2);
}

TEST_F(TaskTest, CloseDuringTheComputerMoveStopsEverything) {
    At(10, [&] {
        game.Close();
        game.Demo();
    });
    Press(13, 13);
    EXPECT_EQ(view.events_let_in, 10);
    EXPECT_EQ(CountStones(game.Board(), WHITE), 0);
    EXPECT_EQ(view.result, "");

    Press(4, 4);
    game.Demo();
    game.InitBoard();
    EXPECT_EQ(CountStones(game.Board(), BLACK), 1);
    EXPECT_EQ(view.events_let_in, 10);
}

TEST_F(TaskTest, DemoStartsOnAClearedBoard) {
    Press(13, 13);
    Press(4, 4);
    view.events_let_in = 0;
    At(1, [&] {
        EXPECT_EQ(CountStones(game.Board(), BLACK), 1);
        EXPECT_EQ(game.Board()[14][14], BLACK);
        game.InitBoard();  // and stop it here
    });
    game.Demo();
    EXPECT_EQ(view.empty_boards, 3);
}

TEST_F(TaskTest, NewGameDuringTheDemoStopsIt) {
    At(400, [&] { game.InitBoard(); });
    game.Demo();
    EXPECT_EQ(view.events_let_in, 400);
    EXPECT_EQ(CountStones(game.Board(), EMPTY), kGridSize * kGridSize);
    EXPECT_TRUE(view.stones.empty());
    EXPECT_EQ(view.result, "");
    EXPECT_TRUE(game.CanPlay());
}

TEST_F(TaskTest, DemoDuringTheDemoStartsAFreshOne) {
    game.SetSearchDepth(1);
    std::uint32_t random_at_request = 0;
    bool asked = false;
    view.on_events = [&](int count) {
        if (count == 2000 && !asked) {
            asked = true;
            random_at_request = game.state().random.state();
            game.Demo();
        }
    };
    game.Demo();
    ExpectAWholeDemo(view, game.Board());
    EXPECT_EQ(view.stones, QuietDemo(random_at_request, 1));
}

TEST_F(TaskTest, PressDuringTheDemoIsIgnored) {
    int presses = 0;
    int stones_added = 0;
    view.on_events = [&](int count) {
        if (count % 97 == 0) {
            EXPECT_FALSE(game.CanPlay());
            for (int x = 4; x <= 22; x += 3) {
                const int before = 27 * 27 - CountStones(game.Board(), EMPTY);
                const std::size_t drawn = view.stones.size();
                Press(x, 8);
                ++presses;
                stones_added += 27 * 27 - CountStones(game.Board(), EMPTY) - before;
                stones_added += static_cast<int>(view.stones.size() - drawn);
            }
        }
        if (count == 3000) game.InitBoard();
    };
    game.Demo();
    EXPECT_GT(presses, 100);
    EXPECT_EQ(stones_added, 0);
    EXPECT_EQ(view.status[5], "");
    EXPECT_TRUE(game.CanPlay());
}

TEST_F(TaskTest, DemoHoldsEachStoneButTheLastBeforeTheNext) {
    game.SetSearchDepth(1);
    game.Demo();
    ASSERT_FALSE(view.result.empty());
    // Every stone after the opening is preceded by a hold of the one before it.
    EXPECT_EQ(view.holds, static_cast<int>(view.stones.size()) - 1);
    EXPECT_EQ(view.stopped_while_held, 0);

    // A person's move holds nothing.
    view.holds = 0;
    game.InitBoard();
    Press(13, 13);
    EXPECT_EQ(view.holds, 0);
}

struct HoldCase {
    const char* name;
    std::function<void(Game&)> command;
    int stones_after;  // the stones on the board once everything is over; -1: a whole demo
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandDuringAHold : public TaskTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(CommandDuringAHold, StopsTheDemoBeforeItsNextStone) {
    game.SetSearchDepth(1);
    int events_at_command = -1;
    std::size_t stones_at_command = 0;
    view.on_hold = [&](int hold) {
        if (hold != 5) return;
        events_at_command = view.events_let_in;
        stones_at_command = view.stones.size();
        GetParam().command(game);
    };
    game.Demo();
    EXPECT_EQ(view.stopped_while_held, 1);
    ASSERT_EQ(stones_at_command, 5u);
    if (GetParam().stones_after >= 0) {
        EXPECT_EQ(view.events_let_in, events_at_command);  // nothing more ran
        EXPECT_EQ(27 * 27 - CountStones(game.Board(), EMPTY), GetParam().stones_after);
        EXPECT_EQ(view.result, "");
    } else {
        ExpectAWholeDemo(view, game.Board());
    }
    EXPECT_FALSE(game.TaskRunning());
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandDuringAHold,
                         ::testing::Values(HoldCase{"new game", [](Game& g) { g.InitBoard(); }, 0},
                                           HoldCase{"close", [](Game& g) { g.Close(); }, 5},
                                           HoldCase{"demo", [](Game& g) { g.Demo(); }, -1}));

TEST_F(TaskTest, LevelChosenDuringTheDemoCountsFromTheNextHalfMove) {
    game.SetLevel(2);
    int depth_seen_later = 0;
    view.on_events = [&](int count) {
        if (count == 1) {
            game.SetLevel(1);
            // The running search goes on at the depth it started with.
            EXPECT_EQ(game.state().SearchDepth, 3);
        }
        if (count == 800) {
            depth_seen_later = game.state().SearchDepth;
            game.InitBoard();
        }
    };
    game.Demo();
    EXPECT_EQ(depth_seen_later, 2);
}

TEST_F(TaskTest, CloseDuringTheDemoStopsIt) {
    At(500, [&] { game.Close(); });
    game.Demo();
    EXPECT_EQ(view.events_let_in, 500);
    EXPECT_EQ(view.result, "");
    ExpectPictureMatchesBoard(view, game.Board());
}

struct DemoCase {
    std::uint32_t seed;
    int depth;
    const char* result;
};

void PrintTo(const DemoCase& c, std::ostream* out) {
    *out << "seed " << c.seed << " depth " << c.depth;
}

class DemoEnd : public ::testing::TestWithParam<DemoCase> {};

TEST_P(DemoEnd, ShowsTheResultWithTheRightLastStone) {
    RecordingView view;
    Game game(view);
    game.Start(GetParam().seed);
    game.SetSearchDepth(GetParam().depth);
    int last_count = 0;
    bool counts_rise = true;
    view.on_events = [&](int) {
        const int shown = std::stoi(view.status[4]);
        counts_rise = counts_rise && shown >= last_count;
        last_count = shown;
    };
    game.Demo();
    EXPECT_EQ(view.result, GetParam().result);
    ExpectAWholeDemo(view, game.Board());
    EXPECT_TRUE(counts_rise);  // panel 4 counts the whole demo
    EXPECT_TRUE(game.CanPlay());
    EXPECT_TRUE(view.debug_grid == game.Board());
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoEnd,
                         ::testing::Values(DemoCase{8, 2, "黑棋贏"}, DemoCase{29, 2, "白棋贏"},
                                           // a full board is quickest to reach at depth 1
                                           DemoCase{8, 1, "和"}));

}  // namespace
}  // namespace menrak

namespace menrak {
namespace {

// Fails once while the demo shows a stone, as a view short of memory might.
class FailingView : public RecordingView {
  public:
    bool fail = true;
    void RepaintNow() override {
        if (std::exchange(fail, false)) throw std::runtime_error("out of paint");
    }
};

TEST(GameAfterAFailure, IsFreeForTheNextCommand) {
    FailingView view;
    Game game(view);
    game.Start(1);
    view.on_events = [&](int count) {
        if (count == 1) game.Demo();  // asked for, then lost with the failure
    };
    EXPECT_THROW(game.Demo(), std::runtime_error);
    EXPECT_FALSE(game.TaskRunning());

    view.on_events = nullptr;
    view.events_let_in = 0;
    game.InitBoard();
    game.PressAt(13, 13);
    EXPECT_EQ(view.events_let_in, 361);  // the search ran to its end
    EXPECT_EQ(CountStones(game.Board(), WHITE), 1);
}

}  // namespace
}  // namespace menrak
