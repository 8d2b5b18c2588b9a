// Playing from the keyboard: a cursor over the points, drawn over the picture, and Space or
// Enter to play where it stands.
#include <gtest/gtest.h>

#include "board/five.h"
#include "tests/app/main_form_fixture.h"
#include "ui/drawing.h"

namespace {

using menrak::BLACK;
using menrak::EMPTY;
using menrak::WHITE;

class KeyboardTest : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A key as the person types it: to whichever widget has the focus.
    void Key(Qt::Key key) { QTest::keyClick(form->windowHandle(), key); }

    QImage Shown() const {
        return form->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint Cursor() const { return form->Image2->CursorPoint(); }
};

TEST_F(KeyboardTest, BoardHasTheFocusAndTheCursorShowsOnlyOnceAKeyIsUsed) {
    EXPECT_EQ(QApplication::focusWidget(), form->Image2);
    const QImage picture = Picture().copy();
    EXPECT_FALSE(form->Image2->CursorShown());
    EXPECT_EQ(Shown(), picture);

    Key(Qt::Key_Right);
    EXPECT_TRUE(form->Image2->CursorShown());
    EXPECT_EQ(Cursor(), QPoint(14, 13));
    // Over the picture, not in it: the picture keeps its pixels, the widget shows the cursor
    // around the point and nothing else differs.
    EXPECT_EQ(Picture(), picture);
    const QImage shown = Shown();
    const QRect ring(PixelOfPoint(14) - 9, PixelOfPoint(13) - 9, 19, 19);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const bool on_ring = ring.contains(x, y) && !ring.adjusted(2, 2, -2, -2).contains(x, y);
            ASSERT_EQ(shown.pixel(x, y), on_ring ? qRgb(255, 0, 0) : picture.pixel(x, y))
                << x << "," << y;
        }
    }

    // A mouse press hides it again.
    PressPoint(4, 4);
    EXPECT_FALSE(form->Image2->CursorShown());
    EXPECT_TRUE(PictureMatchesBoard());
    EXPECT_EQ(Shown(), Picture());
}

TEST_F(KeyboardTest, KeysMoveTheCursorAndStopAtTheEdges) {
    const struct {
        std::vector<Qt::Key> keys;
        QPoint to;
    } cases[] = {
        {{Qt::Key_Left}, {12, 13}},
        {{Qt::Key_Up, Qt::Key_Up}, {13, 11}},
        {{Qt::Key_Down}, {13, 14}},
        {{Qt::Key_Home}, {4, 13}},
        {{Qt::Key_End}, {22, 13}},
        {{Qt::Key_PageUp}, {13, 4}},
        {{Qt::Key_PageDown}, {13, 22}},
        {{Qt::Key_Home, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Up}, {4, 4}},
        {{Qt::Key_End, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Down}, {22, 22}},
    };
    for (const auto& c : cases) {
        // Back to the centre: the far corner, then nine steps back on each axis.
        Key(Qt::Key_End);
        Key(Qt::Key_PageDown);
        for (int i = 0; i < 9; ++i) {
            Key(Qt::Key_Left);
            Key(Qt::Key_Up);
        }
        ASSERT_EQ(Cursor(), QPoint(13, 13));
        for (Qt::Key key : c.keys)
            Key(key);
        EXPECT_EQ(Cursor(), c.to) << c.to.x() << "," << c.to.y();
    }
    EXPECT_EQ(CountStones(EMPTY), 27 * 27);
}

TEST_F(KeyboardTest, SpaceAndEnterPlayAtTheCursorAsAPressWould) {
    Key(Qt::Key_Space);
    EXPECT_EQ(Board()[13][13], BLACK);
    EXPECT_EQ(Board()[14][13], WHITE);  // seed 1 answers as it does to a press
    EXPECT_EQ(Panel(4), QStringLiteral("225"));
    EXPECT_TRUE(PictureMatchesBoard());

    // The same refusals and texts.
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    EXPECT_EQ(Panel(5), QStringLiteral("Can't put chess here!"));
    EXPECT_EQ(CountStones(BLACK), 1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Enter);
    EXPECT_EQ(Panel(5), QString());
    EXPECT_EQ(Board()[14][14], BLACK);
    EXPECT_EQ(CountStones(WHITE), 2);
}

TEST_F(KeyboardTest, WholeGameFromTheKeyboardAlone) {
    // Black plays the first free point in scan order, reached from the top left corner.
    int moves = 0;
    while (!menrak::HasFive(Board(), BLACK) && !menrak::HasFive(Board(), WHITE) && moves < 200) {
        const auto [x, y] = FirstFreePoint();
        Key(Qt::Key_Home);
        Key(Qt::Key_PageUp);
        for (int i = 4; i < x; ++i)
            Key(Qt::Key_Right);
        for (int i = 4; i < y; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Space);
        ++moves;
        ASSERT_EQ(Board()[x][y], BLACK) << "move " << moves;
    }
    const bool white_won = menrak::HasFive(Board(), WHITE);
    ASSERT_TRUE(white_won || menrak::HasFive(Board(), BLACK));
    EXPECT_EQ(form->Label1->text(), white_won ? QStringLiteral("輸") : QStringLiteral("贏"));
    EXPECT_TRUE(PictureMatchesBoard());
}

}  // namespace
