// Playing through the real widgets: presses on the board, the computer's answers, levels, the
// debug grid and the demo.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTimer>

#include "board/five.h"
#include "tests/app/main_form_fixture.h"

namespace {

using menrak::BLACK;
using menrak::EMPTY;
using menrak::WHITE;

struct PressCase {
    int px, py, x, y;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << "pixel " << c.px << "," << c.py << " button " << int(c.button);
}

class PressTest : public MainFormTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, AnyButtonPlaysTheNearestPointAndWhiteAnswers) {
    const PressCase c = GetParam();
    PressPixel(c.px, c.py, c.button, c.modifiers);
    EXPECT_EQ(Board()[c.x][c.y], BLACK);
    EXPECT_EQ(CountStones(BLACK), 1);
    EXPECT_EQ(CountStones(WHITE), 1);
    EXPECT_TRUE(PictureMatchesBoard());
    // The marker moved to the white stone.
    const QPoint marker = form->Shape1->pos();
    const int wx = (marker.x() - 4 + 64) / 20;
    const int wy = (marker.y() - 6 + 64) / 20;
    EXPECT_EQ(marker, QPoint(4 + 20 * wx - 64, 6 + 20 * wy - 64));
    EXPECT_EQ(Board()[wx][wy], WHITE);
}

INSTANTIATE_TEST_SUITE_P(
    EdgePixels, PressTest,
    ::testing::Values(PressCase{20, 20, 4, 4, Qt::LeftButton, Qt::NoModifier},
                      PressCase{29, 29, 4, 4, Qt::RightButton, Qt::NoModifier},
                      PressCase{30, 30, 5, 5, Qt::MiddleButton, Qt::NoModifier},
                      PressCase{380, 380, 22, 22, Qt::LeftButton, Qt::ShiftModifier},
                      PressCase{389, 389, 22, 22, Qt::RightButton, Qt::ControlModifier},
                      PressCase{10, 390 - 1, 4, 22, Qt::MiddleButton, Qt::AltModifier}));

TEST_F(MainFormTest, PressesBesideTheBoardPlaceNothing) {
    for (const QPoint pixel :
         {QPoint(5, 200), QPoint(395, 200), QPoint(200, 9), QPoint(200, 400)}) {
        PressPixel(pixel.x(), pixel.y());
    }
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);
    EXPECT_EQ(Panel(5), QString());
    EXPECT_TRUE(PictureMatchesBoard());
}

TEST_F(MainFormTest, PressOnTheMarkerReachesTheBoard) {
    // The marker sits over the centre point after a new game; the press goes to the window,
    // which hands it to the widget under the pointer.
    ASSERT_EQ(form->Client->childAt(203, 205), form->Image2);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      form->Client->mapTo(form.get(), QPoint(203, 205)));
    EXPECT_EQ(Board()[13][13], BLACK);
}

TEST_F(MainFormTest, OccupiedPointIsRefusedAndTheNextMoveClearsTheText) {
    PressPoint(13, 13);
    PressPoint(13, 13);
    EXPECT_EQ(Panel(5), QStringLiteral("Can't put chess here!"));
    EXPECT_EQ(CountStones(BLACK), 1);
    PressPoint(4, 4);
    EXPECT_EQ(Panel(5), QString());
    EXPECT_EQ(CountStones(BLACK), 2);
}

TEST_F(MainFormTest, WholeGameAgainstTheComputerEndsWithAFive) {
    // Black plays the first free point in scan order, move after move.
    int moves = 0;
    while (!menrak::HasFive(Board(), BLACK) && !menrak::HasFive(Board(), WHITE) && moves < 200) {
        const auto [x, y] = FirstFreePoint();
        PressPoint(x, y);
        ++moves;
        ASSERT_TRUE(PictureMatchesBoard()) << "after move " << moves;
    }
    const bool white_won = menrak::HasFive(Board(), WHITE);
    ASSERT_TRUE(white_won || menrak::HasFive(Board(), BLACK));
    EXPECT_EQ(form->Label1->text(), white_won ? QStringLiteral("輸") : QStringLiteral("贏"));
    EXPECT_GT(form->Label1->width(), 20);  // sized to its text

    // Over: presses do nothing, on free and on occupied points alike.
    const menrak::BoardGrid finished = Board();
    PressPoint(13, 13);
    PressPoint(22, 22);
    PressPoint(4, 4);
    EXPECT_TRUE(Board() == finished);
    EXPECT_EQ(Panel(5), QString());

    // A new game after it: empty board and texts, same level, the person moves at once.
    form->Level21->trigger();
    form->New1->trigger();
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);
    EXPECT_EQ(form->Label1->text(), QString());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Panel(i), QString());
    EXPECT_TRUE(form->Level21->isChecked());
    EXPECT_EQ(form->game().SearchDepth(), 3);
    EXPECT_TRUE(PictureMatchesBoard());
}

TEST_F(MainFormTest, LevelsAreOneRadioGroup) {
    PressPoint(13, 13);
    const menrak::BoardGrid before = Board();
    form->Level31->trigger();
    EXPECT_EQ(form->game().SearchDepth(), 4);
    EXPECT_TRUE(form->Level31->isChecked());
    EXPECT_FALSE(form->Level11->isChecked());
    form->Level11->trigger();
    EXPECT_EQ(form->game().SearchDepth(), 2);
    EXPECT_TRUE(form->Level11->isChecked());
    EXPECT_FALSE(form->Level21->isChecked());
    EXPECT_FALSE(form->Level31->isChecked());
    form->Level21Click();
    EXPECT_TRUE(form->Level21->isChecked());
    EXPECT_EQ(form->game().SearchDepth(), 3);
    EXPECT_TRUE(Board() == before);
}

TEST_F(MainFormTest, StatusPanelsShowTheProgressAndCallsOfOneMove) {
    PressPoint(13, 13);  // seed 1, a lone black stone, depth 2
    EXPECT_EQ(Panel(3), QStringLiteral("99"));
    EXPECT_EQ(Panel(4), QStringLiteral("225"));
    EXPECT_EQ(Board()[14][13], WHITE);
}

TEST_F(MainFormTest, DebugGridFollowsTheComputersMoves) {
    for (int col = 0; col < 19; ++col) {
        for (int row = 0; row < 19; ++row)
            ASSERT_EQ(DebugForm->CellText(col, row), QString());
    }
    // While the computer thinks, the grid does not show the person's stone yet.
    QString during;
    QTimer::singleShot(0, [&] { during = DebugForm->CellText(9, 9); });
    PressPoint(13, 13);
    EXPECT_EQ(during, QString());
    EXPECT_EQ(DebugForm->CellText(9, 9), QStringLiteral("1"));
    EXPECT_EQ(DebugForm->CellText(10, 9), QStringLiteral("2"));  // white at (14, 13)
    for (int col = 0; col < 19; ++col) {
        for (int row = 0; row < 19; ++row) {
            const QString text = DebugForm->CellText(col, row);
            EXPECT_TRUE(text == "1" || text == "2" || text == "4") << col << "," << row;
            EXPECT_EQ(text.toInt(), Board()[col + 4][row + 4]);
        }
    }
    // A new game leaves the grid as it was until the computer next moves.
    form->New1->trigger();
    EXPECT_EQ(DebugForm->CellText(9, 9), QStringLiteral("1"));
}

TEST_F(MainFormTest, DebugGridIsLaidOutLikeTheBoard) {
    auto& board = form->game().board();
    board[4][22] = BLACK;
    board[22][4] = WHITE;
    form->ShowBoardInDebugGrid();
    EXPECT_EQ(DebugForm->CellText(0, 18), QStringLiteral("1"));  // bottom left
    EXPECT_EQ(DebugForm->CellText(18, 0), QStringLiteral("2"));  // top right
    EXPECT_EQ(DebugForm->CellText(0, 0), QStringLiteral("4"));
    form->ShowBoardInDebugGrid();
    EXPECT_EQ(DebugForm->CellText(0, 18), QStringLiteral("1"));
    EXPECT_EQ(DebugForm->CellText(18, 0), QStringLiteral("2"));
}

// The stones that menrak-engine demo prints, laid on a board.
bool EngineDemo(int seed, int depth, menrak::BoardGrid& board, QString& result, int& nodes) {
    QProcess engine;
    engine.start(QStringLiteral(MENRAK_ENGINE_PATH),
                 {"demo", "--seed", QString::number(seed), "--depth", QString::number(depth)});
    if (!engine.waitForFinished(60000) || engine.exitCode() != 0) return false;
    const QStringList lines = QString::fromUtf8(engine.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        if (line.startsWith("result=")) {
            result = line.section(' ', 0, 0).mid(7);
            nodes = line.section("nodes=", 1).toInt();
        } else if (!line.isEmpty()) {
            const QStringList point = line.mid(2).split(',');
            board[point[0].toInt() + 4][point[1].toInt() + 4] = line[0] == 'b' ? BLACK : WHITE;
        }
    }
    return true;
}

TEST_F(MainFormTest, DemoPlaysTheSameGameAsTheEngine) {
    struct {
        int seed;
        int depth;
        const char* engine_result;
        const char* text;
    } cases[] = {{8, 2, "black", "黑棋贏"}, {1, 1, "white", "白棋贏"}};
    for (const auto& c : cases) {
        menrak::BoardGrid engine_board;
        QString engine_result;
        int engine_nodes = -1;
        ASSERT_TRUE(EngineDemo(c.seed, c.depth, engine_board, engine_result, engine_nodes));
        EXPECT_EQ(engine_result, QString::fromUtf8(c.engine_result));

        PressPoint(5, 5);  // the demo clears whatever is on the board first
        form->game().state().random.SeedRandom(c.seed);
        form->game().SetSearchDepth(c.depth);
        form->Demo1->trigger();
        EXPECT_TRUE(Board() == engine_board) << c.seed;
        EXPECT_EQ(form->Label1->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(form->game().state().NodeCount, engine_nodes);
        // Panel 4 counts the calls of the whole demo, not of one move.
        EXPECT_GT(Panel(4).toInt(), engine_nodes / 2);
        EXPECT_LE(Panel(4).toInt(), engine_nodes);
        EXPECT_TRUE(PictureMatchesBoard());
        EXPECT_TRUE(form->game().CanPlay());
        form->New1->trigger();
    }
}

}  // namespace

namespace {

TEST_F(MainFormTest, DebugFormItemShowsAndHidesTheDebugWindowOnlyWhenEnabled) {
    form->DebugForm1->trigger();  // disabled: nothing happens
    EXPECT_FALSE(DebugForm->isVisible());
    EXPECT_FALSE(form->DebugForm1->isChecked());

    form->DebugForm1->setEnabled(true);
    form->DebugForm1->trigger();
    EXPECT_TRUE(form->DebugForm1->isChecked());
    EXPECT_TRUE(DebugForm->isVisible());
    PressPoint(13, 13);
    EXPECT_EQ(DebugForm->CellText(9, 9), QStringLiteral("1"));
    form->DebugForm1->trigger();
    EXPECT_FALSE(form->DebugForm1->isChecked());
    EXPECT_FALSE(DebugForm->isVisible());
}

}  // namespace
