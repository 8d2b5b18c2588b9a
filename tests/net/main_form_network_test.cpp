#include <gtest/gtest.h>

#include <QHostAddress>
#include <QHostInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

#include "app/main_form.h"
#include "app/status_line.h"
#include "net/sock_form.h"
#include "tests/net/ports.h"
#include "ui/error_box.h"

namespace {

using Texts = std::vector<QString>;

struct Box {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
};

// The main window and the connection dialog as start-up makes them, with message boxes caught
// instead of shown.
class MainFormNetworkTest : public testing::Test {
  protected:
    void SetUp() override {
        previous_sink_ = SetMessageSink(
            [this](const QString& caption, const QString& text, QMessageBox::Icon icon) {
                boxes_.push_back({caption, text, icon});
            });
        main_form_ = std::make_unique<TMainForm>();
        MainForm = main_form_.get();
        sock_form_ =
            std::make_unique<TSockForm>(main_form_->ClientSocket1, main_form_->ServerSocket1,
                                        main_form_->Label4, main_form_->Label5, main_form_.get());
        SockForm = sock_form_.get();
        main_form_->show();

        // What Label5 reads right after each client event, in order.
        for (auto signal :
             {&menrak::ClientSocket::OnLookup, &menrak::ClientSocket::OnConnecting,
              &menrak::ClientSocket::OnConnect, &menrak::ClientSocket::OnDisconnect}) {
            QObject::connect(main_form_->ClientSocket1, signal,
                             [this] { client_texts_.push_back(main_form_->Label5->text()); });
        }
        QObject::connect(main_form_->ClientSocket1, &menrak::ClientSocket::OnError,
                         [this] { client_texts_.push_back(main_form_->Label5->text()); });
        ASSERT_TRUE(listener_.listen(QHostAddress::LocalHost, 0));
    }

    void TearDown() override {
        // The program ends with whatever connections are open.
        SockForm = nullptr;
        sock_form_.reset();
        MainForm = nullptr;
        main_form_.reset();
        SetMessageSink(previous_sink_);
    }

    // Opens the dialog from the menu, types into it and presses OK with the mouse.
    void PressOk(bool as_client, const QString& host, const QString& port) {
        main_form_->NewNetworkGame1->trigger();
        QTest::mouseClick(as_client ? sock_form_->RB1 : sock_form_->RB2, Qt::LeftButton);
        if (as_client) sock_form_->Edit1->setText(host);
        sock_form_->Edit2->setText(port);
        QTest::mouseClick(sock_form_->Button1, Qt::LeftButton);
    }

    QString Label4() const { return main_form_->Label4->text(); }
    QString Label5() const { return main_form_->Label5->text(); }
    // What Label4 says while the server listens.
    QString ListenText() const {
        return QString("Port %1 ... Listen").arg(main_form_->ServerSocket1->ListeningPort());
    }

    MessageSink previous_sink_;
    std::vector<Box> boxes_;
    std::unique_ptr<TMainForm> main_form_;
    std::unique_ptr<TSockForm> sock_form_;
    Texts client_texts_;
    QTcpServer listener_;
};

TEST_F(MainFormNetworkTest, SocketsStartInactiveOnPortZero) {
    EXPECT_FALSE(main_form_->ClientSocket1->Active());
    EXPECT_EQ(main_form_->ClientSocket1->Port(), 0);
    EXPECT_FALSE(main_form_->ServerSocket1->Active());
    EXPECT_EQ(main_form_->ServerSocket1->Port(), 0);
    EXPECT_EQ(Label4(), "");
    EXPECT_EQ(Label5(), "");
    EXPECT_FALSE(sock_form_->isVisible());
}

TEST_F(MainFormNetworkTest, HostRoleListensAndFollowsItsClients) {
    // The port typed is the one the server listens on already: it keeps listening there.
    PressOk(false, "", "0");
    const int port = main_form_->ServerSocket1->ListeningPort();
    main_form_->Label5->setText("Disconnected");
    PressOk(false, "", QString::number(port));
    EXPECT_EQ(Label4(), QString("Port %1 ... Listen").arg(port));
    EXPECT_EQ(sock_form_->Edit1->text(), QHostInfo::localHostName());
    EXPECT_FALSE(sock_form_->Edit1->isEnabled());
    EXPECT_EQ(Label5(), "");
    EXPECT_TRUE(sock_form_->isVisible());
    EXPECT_TRUE(boxes_.empty());

    auto first = std::make_unique<QTcpSocket>();
    first->connectToHost("127.0.0.1", port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Label4() == "Connected."; }));
    first.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Label4() == "Disconnected."; }));

    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost("127.0.0.1", port);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return main_form_->ServerSocket1->ConnectionCount() == 3; }));
    EXPECT_EQ(Label4(), "Connected.");
    clients[1]->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Label4() == "Disconnected."; }));
    EXPECT_EQ(main_form_->ServerSocket1->ConnectionCount(), 2);
}

TEST_F(MainFormNetworkTest, HostRoleOnPortZeroShowsThePortTheSystemPicked) {
    PressOk(false, "", "0");
    const int port = main_form_->ServerSocket1->ListeningPort();
    EXPECT_NE(port, 0);
    EXPECT_TRUE(menrak::Listens(port));
    EXPECT_EQ(Label4(), QString("Port %1 ... Listen").arg(port));

    // The port the label gives is the one a peer reaches.
    QTcpSocket peer;
    peer.connectToHost("127.0.0.1", Label4().split(' ')[1].toInt());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label4() == "Connected."; }));
}

TEST_F(MainFormNetworkTest, ServerClientErrorShowsErrorAndListensOn) {
    PressOk(false, "", "0");
    QTcpSocket* connection = nullptr;
    QObject::connect(main_form_->ServerSocket1, &menrak::ServerSocket::OnClientConnect,
                     [&](menrak::ServerSocket*, QTcpSocket* c) { connection = c; });
    QTcpSocket client;
    client.connectToHost("127.0.0.1", main_form_->ServerSocket1->ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection != nullptr; }));
    // Loopback breaks no connection by itself; the failure is told the way Qt tells it.
    emit connection->errorOccurred(QAbstractSocket::NetworkError);
    EXPECT_EQ(Label4(), "ERROR!!!");
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(main_form_->ServerSocket1->Active());
}

TEST_F(MainFormNetworkTest, ClientRoleReportsEachStageAndHidesTheDialog) {
    PressOk(false, "", "0");
    PressOk(true, "127.0.0.1", QString::number(listener_.serverPort()));
    EXPECT_EQ(Label4(), "");
    EXPECT_FALSE(main_form_->ServerSocket1->Active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Label5() == "Connected"; }));
    EXPECT_EQ(client_texts_, (Texts{"Searching...", "Connecting...", "Connected"}));
    EXPECT_FALSE(sock_form_->isVisible());

    // OK again while connected: the old connection ends before the new attempt starts.
    client_texts_.clear();
    PressOk(true, "127.0.0.1", QString::number(listener_.serverPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Label5() == "Connected"; }));
    EXPECT_EQ(client_texts_, (Texts{"Disconnected", "Searching...", "Connecting...", "Connected"}));
    EXPECT_TRUE(boxes_.empty());

    // The peer leaves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.hasPendingConnections(); }));
    QTcpSocket* peer = nullptr;
    while (listener_.hasPendingConnections())
        peer = listener_.nextPendingConnection();
    peer->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label5() == "Disconnected"; }));
}

TEST_F(MainFormNetworkTest, RefusedConnectionClearsTheStatusAndShowsTheClientErrorBox) {
    const menrak::RefusingPort refusing;
    ASSERT_TRUE(refusing.Bound());
    PressOk(true, "127.0.0.1", QString::number(refusing.Port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes_.size() == 1; }));
    EXPECT_EQ(boxes_[0].caption, "An Error Occurs!");
    EXPECT_EQ(boxes_[0].text, "遇到錯誤！請檢查服務器位址和端口！");
    EXPECT_EQ(boxes_[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(Label5(), "");
    EXPECT_EQ(client_texts_, (Texts{"Searching...", "Connecting...", ""}));
    EXPECT_FALSE(main_form_->ClientSocket1->Active());
    EXPECT_TRUE(sock_form_->isVisible());
}

TEST_F(MainFormNetworkTest, BadInputReachesTheApplicationErrorBoxAndOkWorksAgain) {
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    const QString in_use = QString::number(occupant.serverPort());
    const struct {
        bool as_client;
        QString host;
        QString port;
        QString message;  // the box's text, or its beginning
    } cases[] = {
        {true, "127.0.0.1", "abc", "'abc' is not a valid integer value."},
        {false, "", "abc", "'abc' is not a valid integer value."},
        {true, "127.0.0.1", "", "'' is not a valid integer value."},
        {false, "", "12a", "'12a' is not a valid integer value."},
        {true, "127.0.0.1", "70000", "Port 70000 is out of range"},
        {false, "", "70000", "Port 70000 is out of range"},
        {false, "", in_use, "Cannot listen on port " + in_use},
        {true, "", "80", "No server given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.as_client ? "client " : "host ") + c.port.toStdString());
        boxes_.clear();
        PressOk(c.as_client, c.host, c.port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes_.empty(); }));
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].caption, "Menrak");
        EXPECT_TRUE(boxes_[0].text.startsWith(c.message)) << boxes_[0].text.toStdString();
        EXPECT_TRUE(boxes_[0].text.endsWith('.'));
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_FALSE(main_form_->ClientSocket1->Active());
        EXPECT_FALSE(main_form_->ServerSocket1->Active());

        // OK works again at once.
        boxes_.clear();
        PressOk(false, "", "0");
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(Label4(), ListenText());
        main_form_->ServerSocket1->Close();
    }
}

// The server's label against what the kernel says, at every step of a person's tries.
TEST_F(MainFormNetworkTest, ServerStatusClaimsToListenOnlyWhileTheServerListens) {
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    const QString in_use = QString::number(occupant.serverPort());

    PressOk(false, "", "0");
    const int port = main_form_->ServerSocket1->ListeningPort();
    const QString listen_text = ListenText();
    EXPECT_TRUE(menrak::Listens(port));

    // A typo leaves the server as it was.
    PressOk(false, "", "abc");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(Label4(), listen_text);
    EXPECT_TRUE(menrak::Listens(port));
    PressOk(true, "127.0.0.1", "12a");
    EXPECT_EQ(Label4(), listen_text);
    EXPECT_TRUE(menrak::Listens(port));

    // So does a port in use: the new listener fails before the old one is let go.
    PressOk(false, "", in_use);
    ASSERT_EQ(boxes_.size(), 3u);
    EXPECT_TRUE(boxes_.back().text.startsWith("Cannot listen on port " + in_use));
    EXPECT_EQ(Label4(), listen_text);
    EXPECT_TRUE(menrak::Listens(port));
    EXPECT_EQ(main_form_->ServerSocket1->ListeningPort(), port);

    // OK on the port listened on keeps it.
    PressOk(false, "", QString::number(port));
    EXPECT_EQ(boxes_.size(), 3u);
    EXPECT_EQ(Label4(), listen_text);
    EXPECT_TRUE(menrak::Listens(port));

    // The client role without a host closes the server, and the label says nothing.
    PressOk(true, "", "80");
    ASSERT_EQ(boxes_.size(), 4u);
    EXPECT_TRUE(boxes_.back().text.startsWith("No server given"));
    EXPECT_EQ(Label4(), "");
    EXPECT_FALSE(menrak::Listens(port));
}

TEST_F(MainFormNetworkTest, NameThatCannotBeResolvedDisconnectsThenReachesTheErrorBox) {
    PressOk(true, menrak::kUnresolvableHost, "80");
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes_.size() == 1; }));
    EXPECT_EQ(client_texts_, (Texts{"Searching...", "Disconnected"}));
    EXPECT_EQ(boxes_[0].caption, "Menrak");
    EXPECT_TRUE(boxes_[0].text.startsWith(
        QStringLiteral("Cannot find the server '%1'").arg(menrak::kUnresolvableHost)))
        << boxes_[0].text.toStdString();
    EXPECT_FALSE(main_form_->ClientSocket1->Active());
}

TEST_F(MainFormNetworkTest, NewNetworkGameBringsTheDialogToTheFrontAndStartsAFreshBoard) {
    PressOk(false, "", "0");
    const int port = main_form_->ServerSocket1->ListeningPort();
    main_form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main_form_.get(); }));
    main_form_->Label1->setText("贏");
    main_form_->StatusLine->SetPanelText(5, "Can't put chess here!");

    main_form_->NewNetworkGame1->trigger();
    EXPECT_TRUE(sock_form_->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sock_form_.get(); }));
    EXPECT_EQ(main_form_->Label1->text(), "");
    EXPECT_EQ(main_form_->StatusLine->PanelText(5), "");
    // The sockets and their status keep their state.
    EXPECT_TRUE(main_form_->ServerSocket1->Active());
    EXPECT_EQ(main_form_->ServerSocket1->ListeningPort(), port);
    EXPECT_EQ(Label4(), ListenText());
}

TEST_F(MainFormNetworkTest, TheDialogIsAWindowAboveTheMainWindowAndOnItsScreen) {
    main_form_->NewNetworkGame1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sock_form_.get()));
    EXPECT_TRUE(sock_form_->isWindow());
    // Only a window of the dialog type is handed to X11 as a child of another window.
    EXPECT_EQ(sock_form_->windowType(), Qt::Dialog);
    EXPECT_EQ(sock_form_->windowHandle()->transientParent(), main_form_->windowHandle());
    // Where it always is, on a screen it fits.
    const QRect screen = main_form_->screen()->availableGeometry();
    ASSERT_TRUE(screen.contains(QRect(362, 134, 310, 206))) << "screen too small for this test";
    EXPECT_EQ(sock_form_->pos(), QPoint(362, 134));
    EXPECT_EQ(sock_form_->size(), QSize(310, 206));

    // Left partly off the screen, it comes back whole the next time it is shown, moved only as
    // far as needed.
    sock_form_->hide();
    sock_form_->move(screen.right() - 100, 134);
    main_form_->NewNetworkGame1->trigger();
    EXPECT_TRUE(screen.contains(sock_form_->frameGeometry()));
    EXPECT_EQ(sock_form_->frameGeometry().right(), screen.right());
    EXPECT_EQ(sock_form_->pos().y(), 134);
}

}  // namespace
