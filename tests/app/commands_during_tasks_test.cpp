// Presses, commands, level changes and closing while the computer moves or the demo runs. They
// arrive where the search and the demo let events in, here from a timer that fires there.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "tests/app/main_form_fixture.h"

namespace {

using menrak::BLACK;
using menrak::EMPTY;
using menrak::WHITE;

class TaskTest : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        empty_picture_ = Picture().copy();
        ticker_.setInterval(0);
        connect_ = QObject::connect(&ticker_, &QTimer::timeout, [this] {
            ++ticks;
            if (on_tick) on_tick(ticks);
        });
    }

    void TearDown() override {
        ticker_.stop();
        QObject::disconnect(connect_);
        MainFormTest::TearDown();
    }

    // Runs on_tick each time events are let in from now on.
    void Tick(std::function<void(int)> action) {
        on_tick = std::move(action);
        ticks = 0;
        ticker_.start();
    }

    bool IsEmptyPicture() const { return Picture() == empty_picture_; }

    int ticks = 0;
    std::function<void(int)> on_tick;

  private:
    QImage empty_picture_;
    QTimer ticker_;
    QMetaObject::Connection connect_;
};

TEST_F(TaskTest, PressesDuringTheComputerMoveAreIgnored) {
    int stones_added = 0;
    Tick([&](int tick) {
        if (tick % 40 != 0) return;
        const int before = CountStones(BLACK);
        PressPoint(4 + tick % 19, 20);
        PressPoint(13, 13);
        stones_added += CountStones(BLACK) - before;
        EXPECT_EQ(Panel(5), QString());
    });
    PressPoint(13, 13);
    EXPECT_GT(ticks, 40);
    EXPECT_EQ(stones_added, 0);
    EXPECT_EQ(CountStones(BLACK), 1);
    EXPECT_EQ(CountStones(WHITE), 1);
    EXPECT_TRUE(PictureMatchesBoard());
}

class NewGameDuringSearch : public TaskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NewGameDuringSearch, StopsTheSearchAndStartsOver) {
    QAction* command = GetParam() ? form->NewNetworkGame1 : form->New1;
    Tick([&](int tick) {
        if (tick == 20) command->trigger();
    });
    PressPoint(13, 13);
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);
    EXPECT_TRUE(IsEmptyPicture());
    EXPECT_EQ(form->Shape1->pos(), QPoint(200, 202));
    EXPECT_EQ(form->Label1->text(), QString());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Panel(i), QString());
    EXPECT_TRUE(form->game().CanPlay());
    EXPECT_FALSE(form->game().TaskRunning());
    EXPECT_EQ(DebugForm->CellText(9, 9), QString());  // no computer stone was placed

    // The new game is played as usual.
    Tick(nullptr);
    PressPoint(10, 10);
    EXPECT_EQ(CountStones(WHITE), 1);
    EXPECT_TRUE(PictureMatchesBoard());
}

INSTANTIATE_TEST_SUITE_P(SingleAndNetwork, NewGameDuringSearch, ::testing::Bool());

TEST_F(TaskTest, DemoChosenDuringTheComputerMoveRunsOnAClearedBoard) {
    Tick([&](int tick) {
        if (tick == 20) form->Demo1->trigger();
        if (tick > 20) {
            EXPECT_FALSE(form->game().CanPlay());
        }
    });
    PressPoint(13, 13);
    const QString result = form->Label1->text();
    EXPECT_TRUE(result == "白棋贏" || result == "黑棋贏" || result == "和") << result.toStdString();
    EXPECT_EQ(Board()[14][14], BLACK);
    const int black = CountStones(BLACK), white = CountStones(WHITE);
    EXPECT_TRUE(black == white || black == white + 1);
    EXPECT_TRUE(PictureMatchesBoard());
    EXPECT_TRUE(BoardIsSound());
    EXPECT_TRUE(form->game().CanPlay());
}

TEST_F(TaskTest, LevelChosenDuringTheSearchChecksAtOnceAndCountsFromTheNextSearch) {
    form->Level21->trigger();  // depth 3
    int trial_stones_seen = 0;
    Tick([&](int tick) {
        if (tick == 1) {
            form->Level11->trigger();
            EXPECT_TRUE(form->Level11->isChecked());
            EXPECT_FALSE(form->Level21->isChecked());
            EXPECT_EQ(form->game().SearchDepth(), 2);
        }
        if (CountStones(BLACK) != 1 || CountStones(WHITE) != 0) ++trial_stones_seen;
    });
    PressPoint(13, 13);
    EXPECT_EQ(trial_stones_seen, 0);
    EXPECT_EQ(form->game().state().SearchDepth, 3);
    EXPECT_EQ(form->game().state().NodeCount, 4929);
    EXPECT_EQ(Panel(3), QStringLiteral("99"));

    Tick(nullptr);
    PressPoint(4, 4);
    EXPECT_EQ(form->game().state().SearchDepth, 2);
}

TEST_F(TaskTest, NewGameDuringTheDemoStopsIt) {
    Tick([&](int tick) {
        if (tick == 900) form->New1->trigger();
    });
    form->Demo1->trigger();
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);
    EXPECT_TRUE(IsEmptyPicture());
    EXPECT_EQ(form->Label1->text(), QString());
    EXPECT_TRUE(form->game().CanPlay());
}

TEST_F(TaskTest, PressesDuringTheDemoAreIgnored) {
    int stones_added = 0;
    Tick([&](int tick) {
        if (tick % 25 == 0) {
            const int before = CountStones(BLACK) + CountStones(WHITE);
            PressPoint(4 + tick % 19, 4 + tick / 19 % 19);
            stones_added += CountStones(BLACK) + CountStones(WHITE) - before;
        }
        if (tick == 1500) form->New1->trigger();
    });
    form->Demo1->trigger();
    EXPECT_EQ(stones_added, 0);
}

struct CloseCase {
    const char* name;
    bool during_demo;
    bool by_menu;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseDuringTask : public TaskTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringTask, StopsTheWorkAndEndsPromptly) {
    const CloseCase c = GetParam();
    QSignalSpy closed(form.get(), &TMainForm::Closed);
    int ticks_after_close = 0;
    bool closing = false;
    Tick([&](int tick) {
        if (closing) ++ticks_after_close;
        if (tick == 200) {
            closing = true;
            if (c.by_menu) {
                form->Exit1->trigger();
            } else {
                form->close();
            }
        }
    });
    if (c.during_demo) {
        form->Demo1->trigger();
    } else {
        PressPoint(13, 13);
    }
    EXPECT_TRUE(closing);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ticks_after_close, 0);  // nothing more ran
    EXPECT_EQ(form->Label1->text(), QString());
    EXPECT_TRUE(PictureMatchesBoard());
    if (!c.during_demo) {
        EXPECT_EQ(CountStones(WHITE), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ExitAndCloseBox, CloseDuringTask,
                         ::testing::Values(CloseCase{"exit during a move", false, true},
                                           CloseCase{"close box during a move", false, false},
                                           CloseCase{"exit during the demo", true, true},
                                           CloseCase{"close box during the demo", true, false}));

}  // namespace
