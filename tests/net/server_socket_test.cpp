#include "net/server_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <vector>

#include "tests/net/ports.h"
#include "tests/net/socket_events.h"

namespace menrak {
namespace {

using Events = std::vector<std::string>;

// A server listening on a port the system picks, and real clients on the loopback address.
class ServerSocketTest : public testing::Test {
  protected:
    void SetUp() override {
        server_.SetPort(0);
        server_.Open();
        events_.events.clear();
    }

    std::unique_ptr<QTcpSocket> Connect() {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost("127.0.0.1", server_.ListeningPort());
        return client;
    }

    bool WaitForCount(const std::string& event, size_t count) {
        return QTest::qWaitFor([&] { return events_.Count(event) >= count; }, 5000);
    }

    // Runs the deferred deletions that freed connections are waiting for.
    static void FlushDeletions() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ServerSocket server_;
    SocketEvents events_{server_};
};

TEST_F(ServerSocketTest, StartsInactiveWithPortZeroAndNoHostName) {
    ServerSocket fresh;
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.Port(), 0);
    EXPECT_EQ(fresh.LocalHostName(), "");
}

TEST_F(ServerSocketTest, ReportsListeningBeforeOpenReturns) {
    ServerSocket server;
    SocketEvents events(server);
    server.SetPort(0);
    server.Open();
    EXPECT_EQ(events.events, (Events{"listen"}));
    EXPECT_TRUE(server.Active());
    EXPECT_NE(server.ListeningPort(), 0);
    EXPECT_EQ(server.Port(), 0);
    EXPECT_EQ(server.LocalHostName(), QHostInfo::localHostName());
    EXPECT_NE(server.LocalHostName(), "");
}

TEST_F(ServerSocketTest, ReportsEachClientConnectingAndLeaving) {
    auto first = Connect();
    auto second = Connect();
    auto third = Connect();
    ASSERT_TRUE(WaitForCount("client connect", 3));
    EXPECT_EQ(server_.ConnectionCount(), 3);

    second->disconnectFromHost();
    ASSERT_TRUE(WaitForCount("client disconnect", 1));
    EXPECT_EQ(events_.events,
              (Events{"client connect", "client connect", "client connect", "client disconnect"}));
    EXPECT_EQ(server_.ConnectionCount(), 2);
}

TEST_F(ServerSocketTest, AbortedClientIsAnEndNotAnError) {
    auto client = Connect();
    ASSERT_TRUE(WaitForCount("client connect", 1));
    // Closing at once with a zero linger time sends a reset instead of the usual goodbye.
    const linger reset{1, 0};
    ASSERT_EQ(setsockopt(client->socketDescriptor(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset),
              0);
    client->abort();
    ASSERT_TRUE(WaitForCount("client disconnect", 1));
    EXPECT_EQ(events_.Count("client error"), 0u);
}

TEST_F(ServerSocketTest, CloseShutsEveryConnectionReportingEachAndStopsListening) {
    const int port = server_.ListeningPort();
    auto first = Connect();
    auto second = Connect();
    ASSERT_TRUE(WaitForCount("client connect", 2));

    server_.Close();
    EXPECT_EQ(events_.events, (Events{"client connect", "client connect", "client disconnect",
                                      "client disconnect"}));
    EXPECT_FALSE(server_.Active());
    EXPECT_EQ(server_.LocalHostName(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return first->state() == QAbstractSocket::UnconnectedState &&
               second->state() == QAbstractSocket::UnconnectedState;
    }));

    QTcpSocket late;
    late.connectToHost("127.0.0.1", port);
    EXPECT_FALSE(late.waitForConnected(2000));

    // Closing an inactive server reports nothing.
    server_.Close();
    EXPECT_EQ(events_.events.size(), 4u);
}

TEST_F(ServerSocketTest, PortInUseThrowsAndLeavesTheServerInactive) {
    ServerSocket second;
    SocketEvents events(second);
    second.SetPort(server_.ListeningPort());
    try {
        second.Open();
        FAIL() << "listened on a port in use";
    } catch (const SocketError& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(server_.ListeningPort())),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(second.Active());
    EXPECT_TRUE(events.events.empty());

    // It works again once the port is free.
    second.SetPort(0);
    second.Open();
    EXPECT_TRUE(second.Active());
}

// Opening again while listening, checked against the kernel's list of listening sockets.
TEST_F(ServerSocketTest, OpenAgainLetsTheOldListenerGoOnlyOnceTheNewOneListens) {
    const int first_port = server_.ListeningPort();
    auto client = Connect();
    ASSERT_TRUE(WaitForCount("client connect", 1));
    events_.events.clear();

    // A port in use: nothing changes, the connection included.
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    server_.SetPort(occupant.serverPort());
    EXPECT_THROW(server_.Open(), SocketError);
    EXPECT_TRUE(events_.events.empty());
    EXPECT_EQ(server_.ListeningPort(), first_port);
    EXPECT_EQ(server_.ConnectionCount(), 1);
    EXPECT_TRUE(Listens(first_port));

    // The port listened on already: the listener stays, the connections start over.
    server_.SetPort(first_port);
    server_.Open();
    EXPECT_EQ(events_.events, (Events{"client disconnect", "listen"}));
    EXPECT_EQ(server_.ListeningPort(), first_port);
    EXPECT_TRUE(Listens(first_port));
    auto again = Connect();
    ASSERT_TRUE(WaitForCount("client connect", 1));

    // Port 0: a fresh port, and the old one is let go.
    events_.events.clear();
    server_.SetPort(0);
    server_.Open();
    EXPECT_EQ(events_.events, (Events{"client disconnect", "listen"}));
    const int second_port = server_.ListeningPort();
    EXPECT_NE(second_port, first_port);
    EXPECT_TRUE(Listens(second_port));
    EXPECT_FALSE(Listens(first_port));
}

TEST_F(ServerSocketTest, PortOutOfRangeThrows) {
    ServerSocket server;
    for (int port : {-1, 65536, 100000}) {
        server.SetPort(port);
        EXPECT_THROW(server.Open(), SocketError) << port;
        EXPECT_FALSE(server.Active());
    }
}

// Loopback cannot make a connection fail other than by closing it, so the failure is told to
// the connection's socket the way Qt tells it.
TEST_F(ServerSocketTest, ClientErrorEndsThatConnectionAndTheServerListensOn) {
    QTcpSocket* connection = nullptr;
    QObject::connect(&server_, &ServerSocket::OnClientConnect,
                     [&](ServerSocket*, QTcpSocket* c) { connection = c; });
    auto client = Connect();
    ASSERT_TRUE(WaitForCount("client connect", 1));
    emit connection->errorOccurred(QAbstractSocket::NetworkError);
    EXPECT_EQ(events_.Last(), "client error");
    EXPECT_EQ(server_.ConnectionCount(), 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return client->state() == QAbstractSocket::UnconnectedState; }));
    // A handled error is the last word about that connection.
    QTest::qWait(50);
    EXPECT_EQ(events_.Count("client disconnect"), 0u);

    auto next = Connect();
    EXPECT_TRUE(WaitForCount("client connect", 2));
}

TEST_F(ServerSocketTest, ClientErrorLeftUnhandledIsRaised) {
    ServerSocket server;
    SocketEvents events(server, /*handle_errors=*/false);
    QTcpSocket* connection = nullptr;
    QObject::connect(&server, &ServerSocket::OnClientConnect,
                     [&](ServerSocket*, QTcpSocket* c) { connection = c; });
    server.Open();
    QTcpSocket client;
    client.connectToHost("127.0.0.1", server.ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection != nullptr; }));
    emit connection->errorOccurred(QAbstractSocket::NetworkError);
    EXPECT_EQ(events.events.at(2), "client error");
    EXPECT_EQ(events.events.at(3).rfind("raised: ", 0), 0u);
    EXPECT_TRUE(server.Active());
}

TEST_F(ServerSocketTest, HundredsOfClientsComingAndGoingLeaveNothingBehind) {
    constexpr int kRounds = 15;
    constexpr int kClientsPerRound = 20;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < kClientsPerRound; ++i)
            clients.push_back(Connect());
        ASSERT_TRUE(WaitForCount("client connect", (round + 1) * kClientsPerRound));
        clients.clear();
        ASSERT_TRUE(WaitForCount("client disconnect", (round + 1) * kClientsPerRound));
    }
    FlushDeletions();
    EXPECT_EQ(server_.ConnectionCount(), 0);
    EXPECT_TRUE(server_.findChildren<QTcpSocket*>().empty());
    EXPECT_TRUE(server_.Active());
}

TEST_F(ServerSocketTest, EndsQuietlyWithConnectionsOpen) {
    auto server = std::make_unique<ServerSocket>();
    int events = 0;
    QObject::connect(server.get(), &ServerSocket::OnClientConnect, [&] { ++events; });
    QObject::connect(server.get(), &ServerSocket::OnClientDisconnect, [&] { ++events; });
    server->Open();
    QTcpSocket client;
    client.connectToHost("127.0.0.1", server->ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return events == 1; }));

    server.reset();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
}

}  // namespace
}  // namespace menrak
