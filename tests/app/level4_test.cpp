// Level 4 at the board (beyond the original game): it thinks on a thread of its own while the
// window goes on, its answer lands only on the board it was asked about, and closing the window
// stops it. Take back and the hint, which Level 4 answers.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "tests/app/main_form_fixture.h"

namespace {

using menrak::BLACK;
using menrak::EMPTY;
using menrak::WHITE;
using std::chrono::milliseconds;

// Level 4 thinks this long in these tests; waits for its answer allow far more.
constexpr milliseconds kThinkTime{150};
constexpr int kAnswerTimeoutMs = 20000;

class Level4Test : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->game().SetThinkTime(kThinkTime);
        form->Level41->trigger();
    }
    bool Thinking() { return form->game().Thinking(); }
};

TEST_F(Level4Test, AnswersFromItsThreadWhileTheWindowTurnsPressesAway) {
    EXPECT_TRUE(form->Level41->isChecked());
    EXPECT_FALSE(form->Level11->isChecked());
    PressPoint(13, 13);
    // The press has returned and the computer is still thinking: the window goes on.
    ASSERT_TRUE(Thinking());
    EXPECT_EQ(CountStones(WHITE), 0);
    PressPoint(5, 5);
    EXPECT_EQ(CountStones(BLACK), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!Thinking(), kAnswerTimeoutMs);
    EXPECT_EQ(CountStones(WHITE), 1);
    EXPECT_TRUE(PictureMatchesBoard());
    EXPECT_TRUE(form->game().CanPlay());
    EXPECT_FALSE(Panel(3).isEmpty());
    EXPECT_FALSE(Panel(4).isEmpty());
}

struct CommandCase {
    const char* name;
    QAction* TMainForm::*command;
    int black;  // the stones on the board after the command
    int white;
};

class CommandDuringLevel4 : public Level4Test, public ::testing::WithParamInterface<CommandCase> {};

// Each of these stops the search and drops its answer: once the search's time has passed twice
// over, the board is as the command left it.
TEST_P(CommandDuringLevel4, StopsTheSearchAndDropsItsAnswer) {
    PressPoint(13, 13);
    ASSERT_TRUE(Thinking());
    (form.get()->*GetParam().command)->trigger();
    EXPECT_FALSE(Thinking());
    const menrak::BoardGrid after = Board();
    QTest::qWait(static_cast<int>(2 * kThinkTime.count()));
    EXPECT_TRUE(Board() == after);
    EXPECT_EQ(CountStones(BLACK), GetParam().black);
    EXPECT_EQ(CountStones(WHITE), GetParam().white);
    EXPECT_TRUE(PictureMatchesBoard());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandDuringLevel4,
    ::testing::Values(CommandCase{"NewGame", &TMainForm::New1, 0, 0},
                      CommandCase{"NewNetworkGame", &TMainForm::NewNetworkGame1, 0, 0},
                      CommandCase{"TakeBack", &TMainForm::TakeBack1, 0, 0},
                      // The move is asked again at Level 1, which answers at once.
                      CommandCase{"Level1", &TMainForm::Level11, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Exit during a search that would think for a minute: the search is stopped and its thread
// waited for, and the window goes at once, with its answer maybe still queued.
TEST_F(Level4Test, ClosingTheWindowStopsTheSearch) {
    form->game().SetThinkTime(std::chrono::minutes(1));
    PressPoint(13, 13);
    ASSERT_TRUE(Thinking());
    QSignalSpy closed(form.get(), &TMainForm::Closed);
    QElapsedTimer clock;
    clock.start();
    form->Exit1->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Thinking());
    // Far above the milliseconds it takes, far below the minute it would think.
    EXPECT_LT(clock.elapsed(), 20000);
    form.reset();
    QCoreApplication::processEvents();
}

TEST_F(Level4Test, DemoPlaysBothSidesUntilANewGame) {
    form->game().SetThinkTime(milliseconds(20));
    form->Demo1->trigger();
    EXPECT_EQ(Board()[14][14], BLACK);
    QTRY_VERIFY_WITH_TIMEOUT(CountStones(WHITE) >= 2 && CountStones(BLACK) >= 3, kAnswerTimeoutMs);
    // No take back during a demo.
    const menrak::BoardGrid during = Board();
    form->TakeBack1->trigger();
    EXPECT_TRUE(Board() == during);
    form->New1->trigger();
    EXPECT_FALSE(Thinking());
    QTest::qWait(100);
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);
    EXPECT_TRUE(PictureMatchesBoard());
}

// Take back at Level 1: the pair goes, and the picture is the one the stones before it drew.
TEST_F(MainFormTest, TakeBackRemovesThePairAndRedrawsThePicture) {
    const QImage empty = Picture();
    PressPoint(13, 13);
    ASSERT_EQ(CountStones(WHITE), 1);
    const QImage first = Picture();
    const menrak::BoardGrid first_board = Board();
    const QPoint first_marker = form->Shape1->pos();
    PressPoint(8, 8);
    ASSERT_EQ(CountStones(WHITE), 2);

    form->TakeBack1->trigger();
    EXPECT_TRUE(Board() == first_board);
    EXPECT_EQ(Picture(), first);
    EXPECT_EQ(form->Shape1->pos(), first_marker);
    form->TakeBack1->trigger();
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);
    EXPECT_EQ(Picture(), empty);
    form->TakeBack1->trigger();  // nothing left to take back
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);

    // The person plays on.
    PressPoint(8, 8);
    EXPECT_EQ(CountStones(BLACK), 1);
    EXPECT_EQ(CountStones(WHITE), 1);
    EXPECT_TRUE(PictureMatchesBoard());
}

// After the person's five only that stone goes, and the game goes on.
TEST_F(MainFormTest, TakeBackAfterTheFiveRemovesThePersonsStoneOnly) {
    for (int x = 6; x <= 9; ++x)
        form->game().board()[x][20] = BLACK;
    PressPoint(10, 20);
    ASSERT_FALSE(form->Label1->text().isEmpty());
    form->TakeBack1->trigger();
    EXPECT_EQ(Board()[10][20], EMPTY);
    EXPECT_EQ(CountStones(BLACK), 4);
    EXPECT_EQ(CountStones(WHITE), 0);
    EXPECT_EQ(form->Label1->text(), QString());
    EXPECT_TRUE(PictureMatchesBoard());
    EXPECT_TRUE(form->game().CanPlay());
}

TEST_F(MainFormTest, HintPointsWithTheCursorAndPlacesNothing) {
    form->game().SetThinkTime(kThinkTime);
    PressPoint(13, 13);
    const menrak::BoardGrid before = Board();
    form->Hint1->trigger();
    ASSERT_TRUE(form->game().Thinking());
    QTRY_VERIFY_WITH_TIMEOUT(!form->game().Thinking(), kAnswerTimeoutMs);
    EXPECT_TRUE(Board() == before);
    ASSERT_TRUE(form->Image2->CursorShown());
    const QPoint point = form->Image2->CursorPoint();
    EXPECT_EQ(Board()[point.x()][point.y()], EMPTY);
    EXPECT_EQ(Panel(5), QStringLiteral("Hint: %1,%2").arg(point.x() - 3).arg(point.y() - 3));
    EXPECT_TRUE(form->Level11->isChecked());
}

}  // namespace
