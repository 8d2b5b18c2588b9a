// What assistive technology reads: names of the board and the labels, after each stone a
// description of the last move pair, and the point under the keyboard cursor, through Qt's
// accessibility interfaces.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include "tests/app/main_form_fixture.h"

namespace {

using menrak::BLACK;

QString Read(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface != nullptr ? interface->text(text) : QStringLiteral("<none>");
}

class AccessibilityTest : public MainFormTest {
  protected:
    QString Description() const { return Read(form->Image2, QAccessible::Description); }
    QAccessibleInterface* Board() const {
        return QAccessible::queryAccessibleInterface(form->Image2);
    }
    // The name of the board's focused child, read the way a screen reader reads it.
    QString FocusedPoint() const {
        QAccessibleInterface* point = Board()->focusChild();
        return point != nullptr ? point->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    void Key(Qt::Key key) { QTest::keyClick(form->windowHandle(), key); }
};

TEST_F(AccessibilityTest, BoardLabelsAndPanelsHaveNames) {
    const struct {
        QObject* object;
        const char* name;
    } named[] = {
        {form->Image2, "Board"},
        {form->Label1, "Result"},
        {form->Label5, "Client status"},
        {form->Label4, "Server status"},
        {form->Label2, "WinsockClient"},
        {form->Label3, "WinsockServer"},
        {form->StatusLine->Panel(3), "Search progress"},
        {form->StatusLine->Panel(4), "Search nodes"},
        {form->StatusLine->Panel(5), "Message"},
    };
    for (const auto& n : named)
        EXPECT_EQ(Read(n.object, QAccessible::Name), QString::fromUtf8(n.name));
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_FALSE(Read(form->StatusLine->Panel(panel), QAccessible::Name).isEmpty()) << panel;
}

TEST_F(AccessibilityTest, EachStoneIsDescribedAsItIsPlayed) {
    // Columns and rows counted 1 to 19 from the top left: the centre is 10,10.
    QString while_white_thinks;
    QTimer::singleShot(0, [&] { while_white_thinks = Description(); });
    PressPoint(13, 13);
    EXPECT_EQ(while_white_thinks, QStringLiteral("black 10,10"));
    // The person's stone stays with the reply: seed 1 answers at (14, 13).
    EXPECT_EQ(Description(), QStringLiteral("black 10,10, white 11,10"));

    // The next stone starts the next pair.
    QTimer::singleShot(0, [&] { while_white_thinks = Description(); });
    PressPoint(4, 4);
    EXPECT_EQ(while_white_thinks, QStringLiteral("black 1,1"));
    EXPECT_TRUE(Description().startsWith(QStringLiteral("black 1,1, white ")))
        << Description().toStdString();

    // A refusal is read from the message panel.
    PressPoint(13, 13);
    EXPECT_EQ(Read(form->StatusLine->Panel(5), QAccessible::Description),
              QStringLiteral("Can't put chess here!"));

    // A new game leaves nothing to describe.
    form->New1->trigger();
    EXPECT_EQ(Description(), QString());
}

TEST_F(AccessibilityTest, TheResultIsSaidWithTheStoneThatMadeIt) {
    for (int x = 5; x <= 8; ++x)
        form->game().board()[x][10] = BLACK;
    PressPoint(9, 10);
    EXPECT_EQ(Description(), QStringLiteral("black 6,7; 贏"));
    EXPECT_EQ(Read(form->Label1, QAccessible::Description), QStringLiteral("贏"));
}

TEST_F(AccessibilityTest, TheDemoIsDescribedPairByPair) {
    form->Demo1->trigger();
    ASSERT_FALSE(form->Label1->text().isEmpty());
    // The last pair, or the last stone alone when it made five, then the result.
    const QStringList parts = Description().split(QStringLiteral("; "));
    ASSERT_EQ(parts.size(), 2) << Description().toStdString();
    EXPECT_EQ(parts[1], form->Label1->text());
    const QStringList stones = parts[0].split(QStringLiteral(", "));
    ASSERT_GE(stones.size(), 1);
    ASSERT_LE(stones.size(), 2);
    if (stones.size() == 2) {
        EXPECT_NE(stones[0].left(5), stones[1].left(5)) << parts[0].toStdString();
    }
}

TEST_F(AccessibilityTest, ThePointUnderTheCursorIsTheBoardsFocusedChildAndIsToldAsItMoves) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(QApplication::focusWidget(), form->Image2);
    QAccessibleInterface* board = Board();
    ASSERT_EQ(board->childCount(), 1);
    QAccessibleInterface* point = board->focusChild();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point, board->child(0));
    EXPECT_EQ(board->indexOfChild(point), 0);
    EXPECT_EQ(point->parent(), board);
    EXPECT_TRUE(point->state().focused);
    EXPECT_EQ(point->text(QAccessible::Name), QStringLiteral("10,10 empty"));
    // Where it is on the screen, around the point's centre.
    EXPECT_TRUE(point->rect().contains(form->Image2->mapToGlobal(QPoint(200, 200))));

    // Platforms are told of each move (checked over the AT-SPI bus by
    // scripts/accessible-tree.py); here the point is read after each key.
    const struct {
        Qt::Key key;
        const char* point;
    } moves[] = {{Qt::Key_Right, "11,10 empty"}, {Qt::Key_Up, "11,9 empty"},
                 {Qt::Key_Home, "1,9 empty"},    {Qt::Key_PageDown, "1,19 empty"},
                 {Qt::Key_PageUp, "1,1 empty"},  {Qt::Key_Down, "1,2 empty"},
                 {Qt::Key_Left, "1,2 empty"}};
    for (const auto& move : moves) {
        Key(move.key);
        EXPECT_EQ(FocusedPoint(), QString::fromUtf8(move.point)) << move.point;
    }

    // Playing there: the point now holds the person's stone, and the board says so.
    Key(Qt::Key_Space);
    EXPECT_EQ(FocusedPoint(), QStringLiteral("1,2 black"));
    EXPECT_TRUE(Description().startsWith(QStringLiteral("black 1,2, white ")))
        << Description().toStdString();

    // Over the reply, the cursor reads it; a new game empties the point again.
    const QString reply = Description().section(QStringLiteral("white "), 1);
    const int column = reply.section(',', 0, 0).toInt();
    const int row = reply.section(',', 1, 1).toInt();
    for (int i = 1; i < column; ++i)
        Key(Qt::Key_Right);
    while (form->Image2->CursorPoint().y() - 3 > row)
        Key(Qt::Key_Up);
    while (form->Image2->CursorPoint().y() - 3 < row)
        Key(Qt::Key_Down);
    EXPECT_EQ(point->text(QAccessible::Name), reply + QStringLiteral(" white"));
    form->New1->trigger();
    EXPECT_EQ(point->text(QAccessible::Name), reply + QStringLiteral(" empty"));

    // The focus leaving the board takes it from the point.
    form->Image2->clearFocus();
    EXPECT_FALSE(point->state().focused);
    EXPECT_EQ(board->focusChild(), nullptr);
}

TEST_F(AccessibilityTest, ConnectionStatesAreReadFromTheNetworkLabels) {
    form->ServerSocket1->SetPort(0);
    form->ServerSocket1->Open();
    EXPECT_EQ(Read(form->Label4, QAccessible::Description),
              QStringLiteral("Port %1 ... Listen").arg(form->ServerSocket1->ListeningPort()));
    EXPECT_EQ(Read(form->Label4, QAccessible::Name), QStringLiteral("Server status"));
    form->ServerSocket1->Close();
}

}  // namespace
