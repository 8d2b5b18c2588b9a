#include "net/sock_form.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QHostAddress>
#include <QHostInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <stdexcept>

#include "net/client_socket.h"
#include "net/server_socket.h"
#include "tests/net/ports.h"
#include "tests/net/socket_events.h"

namespace menrak {
namespace {

using Events = std::vector<std::string>;

const QString kNote = QString::fromUtf8(
    "       說明：本程式可以通過網路進行比賽，發送和接收的信息均是一個字串，共五位數；"
    "第一位數表示棋子顏色，1代表黑棋，2代表白棋；第二三位數表示棋子所在的行；"
    "第四五位數表示棋子所在的列。");

// The dialog with sockets and status labels of its own, as the main window would give it.
class SockFormTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The faces the program asks for, as start-up maps them on this system.
        QFont::insertSubstitution("新細明體", "AR PL UMing TW");
        QFont::insertSubstitution("System", "DejaVu Sans");
    }

    void SetUp() override { ASSERT_TRUE(listener_.listen(QHostAddress::LocalHost, 0)); }

    // Types the texts and chooses the role, as the person would.
    void Fill(bool as_client, const QString& host, const QString& port) {
        QTest::mouseClick(as_client ? form_.RB1 : form_.RB2, Qt::LeftButton);
        if (as_client) form_.Edit1->setText(host);
        form_.Edit2->setText(port);
    }

    std::string Button1ClickError() {
        try {
            form_.Button1Click();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    bool WaitFor(SocketEvents& events, const std::string& event) {
        return QTest::qWaitFor([&] { return events.Count(event) > 0; }, 5000);
    }

    QTcpServer listener_;
    QLabel server_status_;
    QLabel client_status_;
    ClientSocket client_;
    ServerSocket server_;
    SocketEvents client_events_{client_};
    SocketEvents server_events_{server_};
    TSockForm form_{&client_, &server_, &server_status_, &client_status_};
};

TEST_F(SockFormTest, WindowAsLaidOut) {
    EXPECT_EQ(form_.windowTitle(), "WinsockClient Setup...");
    EXPECT_EQ(form_.size(), QSize(310, 206));
    EXPECT_EQ(form_.minimumSize(), form_.maximumSize());
    EXPECT_EQ(form_.pos(), QPoint(362, 134));
    EXPECT_FALSE(form_.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form_.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(form_.font().family(), "System");
    EXPECT_EQ(form_.font().pixelSize(), 13);
    EXPECT_TRUE(form_.font().bold());
    EXPECT_EQ(form_.palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

TEST_F(SockFormTest, ComponentsInPlaceWithTheirTexts) {
    const struct {
        QWidget* widget;
        QRect geometry;
        QString text;
    } components[] = {
        {form_.RadioGroup1, {8, 8, 289, 57}, form_.RadioGroup1->title()},
        {form_.RB1, {24, 32, 129, 25}, form_.RB1->text()},
        {form_.RB2, {152, 32, 137, 25}, form_.RB2->text()},
        {form_.Edit1, {76, 72, 221, 24}, form_.Edit1->text()},
        {form_.Edit2, {76, 104, 85, 24}, form_.Edit2->text()},
        {form_.Button1, {180, 104, 117, 25}, form_.Button1->text()},
        {form_.Label2, {4, 136, 301, 73}, form_.Label2->text()},
    };
    const QString texts[] = {"Option", "作為客戶機", "作為主機", "", "", "OK", kNote};
    for (size_t i = 0; i < std::size(components); ++i) {
        SCOPED_TRACE(components[i].widget->objectName().toStdString() + " " + std::to_string(i));
        EXPECT_EQ(components[i].widget->geometry(), components[i].geometry);
        EXPECT_EQ(components[i].text, texts[i]);
    }
    EXPECT_EQ(form_.Label3->pos(), QPoint(8, 76));
    EXPECT_EQ(form_.Label3->text(), "URL/IP");
    EXPECT_EQ(form_.Label1->pos(), QPoint(4, 108));
    EXPECT_EQ(form_.Label1->text(), " Port");
    EXPECT_TRUE(form_.Label2->text().startsWith("       說"));
    EXPECT_TRUE(form_.RB1->isChecked());
    EXPECT_FALSE(form_.RB2->isChecked());
    EXPECT_TRUE(form_.Edit1->isEnabled());
    EXPECT_EQ(form_.Button1->toolTip(), "Connect to the server");
    EXPECT_EQ(form_.Button1->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(SockFormTest, ReadsAsADialogWithNamedFieldsAndAnOkThatSaysWhatItDoes) {
    auto read = [](QObject* object, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(object)->text(text);
    };
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&form_)->role(), QAccessible::Dialog);
    EXPECT_EQ(read(&form_, QAccessible::Name), "WinsockClient Setup...");
    EXPECT_EQ(read(form_.Edit1, QAccessible::Name), "Host");
    EXPECT_EQ(read(form_.Edit2, QAccessible::Name), "Port");
    EXPECT_EQ(read(form_.Button1, QAccessible::Name), "OK");

    const struct {
        bool as_client;
        QString description;
    } roles[] = {{false, "Listen on the port for a connection"},
                 {true, "Connect to the server"},
                 {false, "Listen on the port for a connection"}};
    EXPECT_EQ(read(form_.Button1, QAccessible::Description), "Connect to the server");
    for (const auto& role : roles) {
        Fill(role.as_client, "", "");
        EXPECT_EQ(read(form_.Button1, QAccessible::Description), role.description);
        // The tooltip a sighted person sees stays as it always was.
        EXPECT_EQ(form_.Button1->toolTip(), "Connect to the server");
    }
}

TEST_F(SockFormTest, FontsAndColours) {
    for (QLineEdit* edit : {form_.Edit1, form_.Edit2}) {
        EXPECT_EQ(edit->font().family(), "System");
        EXPECT_EQ(edit->font().pixelSize(), 13);
        EXPECT_TRUE(edit->font().bold());
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
    }
    const QFont button = form_.Button1->font();
    EXPECT_EQ(button.family(), "System");
    EXPECT_EQ(button.pixelSize(), 16);
    EXPECT_TRUE(button.bold());
    EXPECT_TRUE(button.italic());
    EXPECT_EQ(form_.Button1->palette().color(QPalette::ButtonText), QColor(0, 255, 0));

    const QFont note = form_.Label2->font();
    EXPECT_EQ(note.family(), "新細明體");
    EXPECT_EQ(note.pixelSize(), 13);
    EXPECT_FALSE(note.bold());
    EXPECT_EQ(QFontInfo(note).family(), "AR PL UMing TW");
    EXPECT_EQ(form_.Label2->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    EXPECT_TRUE(form_.Label2->wordWrap());

    // Of the labels only Label3 fills its box, with the dialog's black.
    EXPECT_TRUE(form_.Label3->autoFillBackground());
    EXPECT_EQ(form_.Label3->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(form_.Label1->autoFillBackground());
    EXPECT_FALSE(form_.Label2->autoFillBackground());
}

TEST_F(SockFormTest, TabOrderAndFirstFocus) {
    const std::vector<QWidget*> order = {form_.Edit1,       form_.Edit2, form_.Button1,
                                         form_.RadioGroup1, form_.RB1,   form_.RB2};
    // The focus chain also holds the labels; what matters is the order of these among them.
    std::vector<QWidget*> chain;
    for (QWidget* w = form_.Edit1; chain.size() < order.size(); w = w->nextInFocusChain()) {
        if (std::find(order.begin(), order.end(), w) != order.end()) chain.push_back(w);
        if (w->nextInFocusChain() == form_.Edit1) break;
    }
    EXPECT_EQ(chain, order);
    EXPECT_EQ(form_.focusWidget(), form_.Edit1);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    form_.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form_.Edit1; }));
    form_.hide();
}

TEST_F(SockFormTest, PaintsTheGradientBehindItsComponents) {
    const QImage image = form_.grab().toImage();
    ASSERT_EQ(image.size(), QSize(310, 206));
    // Rows the components leave uncovered at the left and right edges.
    const struct {
        int x, y;
        QColor colour;
    } pixels[] = {
        {2, 0, {0, 0, 0}},      {2, 2, {0, 0, 2}},         {300, 70, {8, 4, 86}},
        {1, 100, {12, 6, 123}}, {309, 205, {25, 12, 253}},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // Label3's box is black where the gradient would show elsewhere.
    const QRect label3 = form_.Label3->geometry();
    EXPECT_EQ(image.pixelColor(label3.right(), label3.bottom()), QColor(0, 0, 0));
}

TEST_F(SockFormTest, NoteRendersAfterItsLeadingSpaces) {
    const QImage image = form_.Label2->grab().toImage();
    // The first line of the note: aqua ink, starting only after the seven spaces.
    const int line_height = QFontMetrics(form_.Label2->font()).height();
    int first_ink = -1;
    int ink = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < line_height; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 128 && c.red() < 128) {
                ++ink;
                if (first_ink < 0) first_ink = x;
            }
        }
    }
    const int spaces = QFontMetrics(form_.Label2->font()).horizontalAdvance("       ");
    EXPECT_GT(ink, 200);
    EXPECT_GE(first_ink, spaces);
    EXPECT_LT(first_ink, spaces + 6);
}

TEST_F(SockFormTest, RadioButtonsSetEdit1) {
    form_.Edit1->setText("example.org");
    QTest::mouseClick(form_.RB2, Qt::LeftButton);
    EXPECT_TRUE(form_.RB2->isChecked());
    EXPECT_FALSE(form_.RB1->isChecked());
    EXPECT_FALSE(form_.Edit1->isEnabled());
    EXPECT_EQ(form_.Edit1->text(), "example.org");

    QTest::mouseClick(form_.RB1, Qt::LeftButton);
    EXPECT_TRUE(form_.RB1->isChecked());
    EXPECT_FALSE(form_.RB2->isChecked());
    EXPECT_TRUE(form_.Edit1->isEnabled());
    EXPECT_EQ(form_.Edit1->text(), "");
}

TEST_F(SockFormTest, HostRoleListensOnThePortTypedAndShowsTheLocalName) {
    // The port typed is the one the server listens on already: it keeps listening there.
    Fill(false, "", "0");
    form_.Button1Click();
    const int port = server_.ListeningPort();
    server_events_.events.clear();
    client_status_.setText("Connected");
    Fill(false, "", QString::number(port));
    QTest::mouseClick(form_.Button1, Qt::LeftButton);

    EXPECT_EQ(server_events_.events, (Events{"listen"}));
    EXPECT_TRUE(server_.Active());
    EXPECT_EQ(server_.Port(), port);
    EXPECT_EQ(server_.ListeningPort(), port);
    EXPECT_EQ(form_.Edit1->text(), QHostInfo::localHostName());
    EXPECT_FALSE(form_.Edit1->isEnabled());
    EXPECT_EQ(client_status_.text(), "");

    // A real client reaches it.
    QTcpSocket visitor;
    visitor.connectToHost("127.0.0.1", port);
    EXPECT_TRUE(WaitFor(server_events_, "client connect"));
}

TEST_F(SockFormTest, HostRoleOnPortZeroKeepsZeroAsItsPort) {
    Fill(false, "", "0");
    form_.Button1Click();
    EXPECT_TRUE(server_.Active());
    EXPECT_EQ(server_.Port(), 0);
    EXPECT_NE(server_.ListeningPort(), 0);
}

TEST_F(SockFormTest, ClientRoleConnectsAndClearsTheServerStatus) {
    // Listening first, so that the client role has a server to close.
    Fill(false, "", "0");
    form_.Button1Click();
    server_status_.setText("Port 0 ... Listen");

    Fill(true, "127.0.0.1", QString::number(listener_.serverPort()));
    form_.Button1Click();
    EXPECT_FALSE(server_.Active());
    EXPECT_EQ(server_status_.text(), "");
    EXPECT_EQ(client_.Host(), "127.0.0.1");
    EXPECT_EQ(client_.Port(), listener_.serverPort());
    ASSERT_TRUE(WaitFor(client_events_, "connect"));
    EXPECT_EQ(client_events_.events, (Events{"lookup", "connecting", "connect"}));

    // OK again ends the connection before the new attempt starts.
    client_events_.events.clear();
    form_.Button1Click();
    ASSERT_TRUE(WaitFor(client_events_, "connect"));
    EXPECT_EQ(client_events_.events, (Events{"disconnect", "lookup", "connecting", "connect"}));
}

TEST_F(SockFormTest, PortTextsThatAreNoNumberAreRefusedBeforeAnySocketIsTouched) {
    // A working server, and a connection as well.
    Fill(false, "", "0");
    form_.Button1Click();
    const int listening = server_.ListeningPort();
    client_.SetHost("127.0.0.1");
    client_.SetPort(listener_.serverPort());
    client_.Open();
    ASSERT_TRUE(WaitFor(client_events_, "connect"));
    client_events_.events.clear();
    server_events_.events.clear();
    client_status_.setText("unchanged");
    server_status_.setText("unchanged");

    for (bool as_client : {true, false}) {
        for (const char* text : {"abc", "", "12a", " 80", "1e3"}) {
            SCOPED_TRACE(std::string(as_client ? "client " : "host ") + text);
            Fill(as_client, "127.0.0.1", text);
            EXPECT_EQ(Button1ClickError(),
                      "'" + std::string(text) + "' is not a valid integer value");
            EXPECT_EQ(server_.ListeningPort(), listening);
            EXPECT_TRUE(client_.Connected());
            EXPECT_EQ(client_status_.text(), "unchanged");
            EXPECT_EQ(server_status_.text(), "unchanged");
        }
    }
    EXPECT_TRUE(server_events_.events.empty());
    EXPECT_TRUE(client_events_.events.empty());
    EXPECT_TRUE(Listens(listening));
}

TEST_F(SockFormTest, ClosingAListeningServerClearsItsStatus) {
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    const struct {
        const char* name;
        bool as_client;
        QString host;
        QString port;
        bool fails;
    } cases[] = {
        {"client role without a host", true, "", "80", true},
        {"client role", true, "127.0.0.1", QString::number(listener_.serverPort()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(false, "", "0");
        form_.Button1Click();
        const int listening = server_.ListeningPort();
        server_status_.setText("Port 0 ... Listen");

        Fill(c.as_client, c.host, c.port);
        EXPECT_EQ(Button1ClickError().empty(), !c.fails);
        EXPECT_FALSE(server_.Active());
        EXPECT_EQ(server_status_.text(), "");
        EXPECT_FALSE(Listens(listening));
    }

    // A server that was not listening leaves its status alone.
    server_status_.setText("as it was");
    Fill(false, "", QString::number(occupant.serverPort()));
    EXPECT_NE(Button1ClickError(), "");
    EXPECT_EQ(server_status_.text(), "as it was");
}

TEST_F(SockFormTest, HostRoleOnAPortThatCannotBeListenedOnKeepsTheWorkingServer) {
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    Fill(false, "", "0");
    form_.Button1Click();
    const int listening = server_.ListeningPort();
    server_status_.setText("as it was");
    server_events_.events.clear();

    Fill(false, "", QString::number(occupant.serverPort()));
    EXPECT_NE(Button1ClickError(), "");
    EXPECT_EQ(server_.ListeningPort(), listening);
    EXPECT_TRUE(Listens(listening));
    EXPECT_EQ(server_status_.text(), "as it was");
    EXPECT_TRUE(server_events_.events.empty());
}

TEST_F(SockFormTest, PortNumbersOutOfRangeAreRefusedBeforeAnySocketIsTouched) {
    Fill(false, "", "0");
    form_.Button1Click();
    const int listening = server_.ListeningPort();
    server_events_.events.clear();

    for (bool as_client : {true, false}) {
        for (const char* text : {"70000", "65536", "-1", "2147483647"}) {
            SCOPED_TRACE(std::string(as_client ? "client " : "host ") + text);
            Fill(as_client, "127.0.0.1", text);
            const std::string error = Button1ClickError();
            EXPECT_NE(error.find(text), std::string::npos) << error;
            EXPECT_NE(error.find("65535"), std::string::npos) << error;
            EXPECT_TRUE(server_.Active());
            EXPECT_EQ(server_.ListeningPort(), listening);
            EXPECT_FALSE(client_.Active());
        }
    }
    EXPECT_TRUE(server_events_.events.empty());
    EXPECT_TRUE(client_events_.events.empty());
}

TEST_F(SockFormTest, PortInUseFailsAndLeavesNothingOpen) {
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    client_status_.setText("unchanged");
    Fill(false, "", QString::number(occupant.serverPort()));
    const std::string error = Button1ClickError();
    EXPECT_NE(error.find(std::to_string(occupant.serverPort())), std::string::npos) << error;
    EXPECT_FALSE(server_.Active());
    EXPECT_EQ(client_status_.text(), "unchanged");
    EXPECT_TRUE(server_events_.events.empty());

    form_.Edit2->setText("0");
    form_.Button1Click();
    EXPECT_TRUE(server_.Active());
    EXPECT_EQ(client_status_.text(), "");
}

TEST_F(SockFormTest, ClientRoleWithoutHostFails) {
    server_status_.setText("unchanged");
    Fill(true, "", QString::number(listener_.serverPort()));
    EXPECT_NE(Button1ClickError(), "");
    EXPECT_FALSE(client_.Active());
    EXPECT_EQ(server_status_.text(), "unchanged");
    EXPECT_TRUE(client_events_.events.empty());

    form_.Edit1->setText("127.0.0.1");
    form_.Button1Click();
    EXPECT_TRUE(WaitFor(client_events_, "connect"));
}

}  // namespace
}  // namespace menrak

namespace menrak {
namespace {

TEST_F(SockFormTest, EscapeClosesTheDialogAsItsCloseBoxDoes) {
    form_.show();
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    form_.Edit2->setFocus();
    form_.Edit2->setText("5000");
    QTest::keyClick(form_.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(form_.isVisible());
    // Nothing else happens: the texts stay, no socket was touched.
    EXPECT_EQ(form_.Edit2->text(), "5000");
    EXPECT_FALSE(server_.Active());
    EXPECT_TRUE(client_events_.events.empty());

    // Shown again, it is as it was.
    form_.show();
    EXPECT_EQ(form_.Edit2->text(), "5000");
}

}  // namespace
}  // namespace menrak
