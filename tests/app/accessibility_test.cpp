// What assistive technology reads: names of the board and the labels, and after each stone a
// description of what happened, through Qt's accessibility interfaces.
#include <gtest/gtest.h>

#include <QAccessible>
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
    EXPECT_EQ(Description(), QStringLiteral("white 11,10"));  // seed 1 answers at (14, 13)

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
        form->game().state().Board[x][10] = BLACK;
    PressPoint(9, 10);
    EXPECT_EQ(Description(), QStringLiteral("black 6,7; 贏"));
    EXPECT_EQ(Read(form->Label1, QAccessible::Description), QStringLiteral("贏"));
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
