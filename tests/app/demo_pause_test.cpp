// The demo keeps each stone on show for a moment before the next, so that a person can follow
// it; events are handled meanwhile, and a command that stops the demo stops it at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <vector>

#include "tests/app/main_form_fixture.h"

namespace {

// The main window, noting when each stone has been drawn.
class TimedForm : public TMainForm {
  public:
    TimedForm() { clock.start(); }
    void DrawStone(int x, int y, int radius, int side) override {
        TMainForm::DrawStone(x, y, radius, side);
        drawn_at.push_back(clock.nsecsElapsed());
    }
    QElapsedTimer clock;
    std::vector<qint64> drawn_at;
};

TEST_F(MainFormTest, DemoStonesStayOnShowForThePauseAndTheGameIsTheSame) {
    EXPECT_EQ(TMainForm::kDemoStonePause, 500);
    EXPECT_EQ(TMainForm().DemoStonePause(), TMainForm::kDemoStonePause);

    // Without the pause.
    form->game().state().random.SeedRandom(1);
    form->game().SetSearchDepth(1);
    form->Demo1->trigger();
    const menrak::BoardGrid board = Board();
    const QString result = form->Label1->text();
    const auto nodes = form->game().state().NodeCount;
    ASSERT_FALSE(result.isEmpty());

    // With it, in a window of its own.
    constexpr int kPause = 25;
    TimedForm timed;
    timed.SetDemoStonePause(kPause);
    timed.game().state().random.SeedRandom(1);
    timed.game().SetSearchDepth(1);
    timed.Demo1->trigger();
    EXPECT_TRUE(timed.Board() == board);
    EXPECT_EQ(timed.Label1->text(), result);
    EXPECT_EQ(timed.game().state().NodeCount, nodes);
    ASSERT_GE(timed.drawn_at.size(), 10u);
    for (std::size_t i = 1; i < timed.drawn_at.size(); ++i) {
        const qint64 shown_alone = timed.drawn_at[i] - timed.drawn_at[i - 1];
        EXPECT_GE(shown_alone, (kPause - 1) * 1000000LL) << "stone " << i;
    }
}

struct CommandCase {
    const char* name;
    QAction* TMainForm::*command;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandWhileAStoneIsOnShow : public MainFormTest,
                                   public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandWhileAStoneIsOnShow, StopsTheDemoAtOnce) {
    // A pause far longer than the test may take: only the command ends it.
    constexpr int kPause = 60000;
    form->SetDemoStonePause(kPause);
    QAction* command = form.get()->*GetParam().command;
    form->game().SetSearchDepth(1);
    QSignalSpy closed(form.get(), &TMainForm::Closed);
    int stones_at_command = -1;
    QTimer::singleShot(20, [&] {
        stones_at_command = 27 * 27 - CountStones(menrak::EMPTY);
        // A demo started now runs without the pause, and a short game, so that it ends soon.
        form->SetDemoStonePause(0);
        form->game().state().random.SeedRandom(3);
        command->trigger();
    });
    QElapsedTimer clock;
    clock.start();
    form->Demo1->trigger();
    EXPECT_LT(clock.elapsed(), kPause / 2);
    EXPECT_EQ(stones_at_command, 1);  // the opening stone, on show
    EXPECT_FALSE(form->game().TaskRunning());
    if (command == form->Exit1) {
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(CountStones(menrak::EMPTY), 27 * 27 - 1);
    } else if (command == form->Demo1) {
        EXPECT_FALSE(form->Label1->text().isEmpty());
        EXPECT_GT(27 * 27 - CountStones(menrak::EMPTY), 9);
    } else {
        EXPECT_EQ(CountStones(menrak::EMPTY), 27 * 27);
    }
    EXPECT_TRUE(PictureMatchesBoard());
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandWhileAStoneIsOnShow,
                         ::testing::Values(CommandCase{"New Single Game", &TMainForm::New1},
                                           CommandCase{"New Network Game",
                                                       &TMainForm::NewNetworkGame1},
                                           CommandCase{"Demo", &TMainForm::Demo1},
                                           CommandCase{"Exit", &TMainForm::Exit1}));

}  // namespace
