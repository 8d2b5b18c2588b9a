// What assistive technology reads: names of the board and the labels, after each stone a
// description of the last move pair and whose turn it is, the result in words, messages as
// alerts, the progress labels at a pace a listener can follow, and the point under the keyboard
// cursor, through Qt's accessibility interfaces.
#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "tests/app/main_form_fixture.h"
#include "ui/label_text.h"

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

TEST_F(AccessibilityTest, EachStoneIsDescribedAsItIsPlayedWithWhoseTurnItIs) {
    EXPECT_EQ(Description().toStdString(), "Your turn");
    // Columns and rows counted 1 to 19 from the top left: the centre is 10,10.
    QString while_white_thinks;
    QTimer::singleShot(0, [&] { while_white_thinks = Description(); });
    PressPoint(13, 13);
    EXPECT_EQ(while_white_thinks.toStdString(), "black 10,10; The computer is thinking");
    // The person's stone stays with the reply: seed 1 answers at (14, 13).
    EXPECT_EQ(Description().toStdString(), "black 10,10, white 11,10; Your turn");

    // The next stone starts the next pair.
    QTimer::singleShot(0, [&] { while_white_thinks = Description(); });
    PressPoint(4, 4);
    EXPECT_EQ(while_white_thinks.toStdString(), "black 1,1; The computer is thinking");
    EXPECT_TRUE(Description().startsWith(QStringLiteral("black 1,1, white ")))
        << Description().toStdString();
    EXPECT_TRUE(Description().endsWith(QStringLiteral("; Your turn")))
        << Description().toStdString();

    // A new game leaves only the turn to describe.
    form->New1->trigger();
    EXPECT_EQ(Description().toStdString(), "Your turn");
}

// The events assistive technology is sent, as a listener on the platform's side takes them.
struct Heard {
    QObject* source;
    QAccessible::Event type;
    QString description;  // the source's description when the event was sent
    qint64 at_ms;
};
std::vector<Heard>* heard = nullptr;
QElapsedTimer* heard_clock = nullptr;

void Listen(QAccessibleEvent* event) {
    QObject* source = event->object();
    auto* widget = qobject_cast<QWidget*>(source);
    heard->push_back({source, event->type(), widget ? widget->accessibleDescription() : QString(),
                      heard_clock->elapsed()});
}

class ListenedTest : public AccessibilityTest {
  protected:
    void SetUp() override {
        AccessibilityTest::SetUp();
        clock_.start();
        heard = &events;
        heard_clock = &clock_;
        previous_ = QAccessible::installUpdateHandler(Listen);
        // Events are sent only while assistive technology listens, as the platform tells Qt.
        platform_ = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform_, nullptr);
        platform_->setActive(true);
    }
    void TearDown() override {
        if (platform_ != nullptr) platform_->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        heard = nullptr;
        heard_clock = nullptr;
        AccessibilityTest::TearDown();
    }
    std::vector<Heard> From(QObject* source, QAccessible::Event type) const {
        std::vector<Heard> from;
        for (const Heard& h : events) {
            if (h.source == source && h.type == type) from.push_back(h);
        }
        return from;
    }

    std::vector<Heard> events;

  private:
    QElapsedTimer clock_;
    QAccessible::UpdateHandler previous_ = nullptr;
    QPlatformAccessibility* platform_ = nullptr;
};

TEST_F(ListenedTest, ARefusedPressIsAnnouncedAtOnceAndTheBoardTellsItUntilTheNextStone) {
    QLabel* message = form->StatusLine->Panel(5);
    PressPoint(13, 13);
    events.clear();
    PressPoint(13, 13);
    const auto alerts = From(message, QAccessible::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].description.toStdString(), "Can't put chess here!");
    EXPECT_EQ(Description().toStdString(),
              "black 10,10, white 11,10; Can't put chess here!; Your turn");
    // Each refusal is an alert of its own.
    PressPoint(14, 13);
    EXPECT_EQ(From(message, QAccessible::Alert).size(), 2u);

    // The next stone takes the message away.
    PressPoint(4, 4);
    EXPECT_FALSE(Description().contains(QStringLiteral("Can't"))) << Description().toStdString();
    EXPECT_EQ(From(message, QAccessible::Alert).size(), 2u);

    // The board tells each new description once, and only new ones.
    const auto told = From(form->Image2, QAccessible::DescriptionChanged);
    ASSERT_GE(told.size(), 3u);
    for (std::size_t i = 1; i < told.size(); ++i)
        EXPECT_NE(told[i].description, told[i - 1].description) << i;
}

TEST_F(ListenedTest, ALabelSetManyTimesASecondIsToldAtMostTenTimesASecondAndItsLastTextAtOnce) {
    QLabel label;
    NameLabel(&label, QStringLiteral("Count"));
    events.clear();
    // A thousand texts over 0.35 s, each of them twice, with events let in between.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 1000; ++i) {
        const qint64 due = 350 * i / 1000;
        while (clock.elapsed() < due)
            QCoreApplication::processEvents();
        SetLabelText(&label, QString::number(i));
        SetLabelText(&label, QString::number(i));
    }
    const qint64 taken = clock.elapsed();
    QTRY_COMPARE(label.accessibleDescription(), QStringLiteral("999"));
    const auto changes = From(&label, QAccessible::DescriptionChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().description.toStdString(), "0");  // the first at once
    EXPECT_EQ(changes.back().description.toStdString(), "999");
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_NE(changes[i].description, changes[i - 1].description) << i;
        EXPECT_GE(changes[i].at_ms - changes[i - 1].at_ms, 100) << i;
    }
    EXPECT_LE(static_cast<qint64>(changes.size()), taken / 100 + 2);

    // After a quiet spell the next change is told at once; the same text again is no news.
    QTest::qWait(110);
    events.clear();
    SetLabelText(&label, QStringLiteral("done"));
    SetLabelText(&label, QStringLiteral("done"));
    EXPECT_EQ(From(&label, QAccessible::DescriptionChanged).size(), 1u);
    EXPECT_EQ(label.accessibleDescription().toStdString(), "done");
}

TEST_F(ListenedTest, TheProgressLabelsAreToldOfNewValuesOnlyAndAtMostTenTimesASecond) {
    // A Level 3 move in the middle of a game.
    form->Level31->trigger();
    const int stones[][2] = {{13, 13}, {14, 13}, {12, 14}, {14, 15}, {15, 12}, {11, 12}};
    for (int i = 0; i < 6; ++i)
        form->game().board()[stones[i][0]][stones[i][1]] = i % 2 == 0 ? BLACK : menrak::WHITE;
    QElapsedTimer move;
    move.start();
    PressPoint(12, 12);
    const qint64 move_ms = move.elapsed();
    // The last values reach the labels' descriptions once the interval is up.
    for (int panel : {3, 4}) {
        QLabel* label = form->StatusLine->Panel(panel);
        ASSERT_FALSE(label->text().isEmpty());
        QTRY_COMPARE(label->accessibleDescription(), label->text());
    }

    int told = 0;
    for (int panel : {3, 4}) {
        const auto changes = From(form->StatusLine->Panel(panel), QAccessible::DescriptionChanged);
        told += static_cast<int>(changes.size());
        for (std::size_t i = 1; i < changes.size(); ++i) {
            EXPECT_NE(changes[i].description, changes[i - 1].description) << panel << ": " << i;
            EXPECT_GE(changes[i].at_ms - changes[i - 1].at_ms, 100) << panel << ": " << i;
        }
        // Nothing else about the labels: no name changes, no text events.
        for (const Heard& h : events) {
            if (h.source == form->StatusLine->Panel(panel)) {
                EXPECT_EQ(h.type, QAccessible::DescriptionChanged) << panel;
            }
        }
    }
    // Ten a second from each label, and the last value of each: a move of a second sends no more
    // than 20 changes, and a fast one a handful.
    EXPECT_LE(told, 2 * (move_ms / 100 + 2));
    std::printf("Level 3 move: %lld ms, %d changes of the progress labels told\n",
                static_cast<long long>(move_ms), told);
}

struct ResultCase {
    const char* name;
    int side;          // the side of the four laid out
    int x, y;          // where the person then plays
    const char* told;  // the result, as the board's description ends after it
};

class ResultInWords : public AccessibilityTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultInWords, IsSaidWithTheStoneThatMadeIt) {
    const ResultCase& c = GetParam();
    // A four on row 7, from column 2 to 5, of the given side.
    for (int x = 5; x <= 8; ++x)
        form->game().board()[x][10] = c.side;
    PressPoint(c.x, c.y);
    const QString told = QString::fromUtf8(c.told);
    EXPECT_TRUE(Description().endsWith(QStringLiteral("; ") + told)) << Description().toStdString();
    EXPECT_EQ(Read(form->Label1, QAccessible::Description), told);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultInWords,
                         ::testing::Values(ResultCase{"won", BLACK, 9, 10, "You won (贏)"},
                                           // The computer completes its four.
                                           ResultCase{"lost", menrak::WHITE, 20, 20,
                                                      "You lost (輸)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessibilityTest, TheDemoIsDescribedPairByPair) {
    QString while_the_demo_runs;
    QTimer::singleShot(0, [&] { while_the_demo_runs = Description(); });
    form->Demo1->trigger();
    EXPECT_TRUE(while_the_demo_runs.endsWith(QStringLiteral("; The computer is thinking")))
        << while_the_demo_runs.toStdString();
    ASSERT_FALSE(form->Label1->text().isEmpty());
    // The last pair, or the last stone alone when it made five, then the result.
    const QStringList parts = Description().split(QStringLiteral("; "));
    ASSERT_EQ(parts.size(), 2) << Description().toStdString();
    const QString glyph = form->Label1->text();
    const char* words = glyph == QStringLiteral("黑棋贏")   ? "Black won"
                        : glyph == QStringLiteral("白棋贏") ? "White won"
                                                            : "Draw";
    EXPECT_EQ(parts[1], QStringLiteral("%1 (%2)").arg(QString::fromUtf8(words), glyph));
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
    const QString reply =
        Description().section(QStringLiteral("white "), 1).section(QStringLiteral(";"), 0, 0);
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
