#include "net/client_socket.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "tests/net/ports.h"
#include "tests/net/socket_events.h"

namespace menrak {
namespace {

using Events = std::vector<std::string>;

// A real listener on the loopback address, on a port the system picks, and a port that refuses.
class ClientSocketTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(listener_.listen(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(refusing_.Bound());
        client_.SetHost("127.0.0.1");
        client_.SetPort(listener_.serverPort());
    }

    bool WaitFor(const std::string& event) {
        return QTest::qWaitFor([&] { return events_.Count(event) > 0; }, 5000);
    }

    QTcpServer listener_;
    RefusingPort refusing_;
    ClientSocket client_;
    SocketEvents events_{client_};
};

TEST_F(ClientSocketTest, StartsInactiveWithPortZero) {
    ClientSocket fresh;
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.Port(), 0);
    EXPECT_EQ(fresh.Host(), "");
}

TEST_F(ClientSocketTest, ReportsLookupBeforeOpenReturnsThenConnectingAndConnect) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        events_.events.clear();
        client_.SetHost(host);
        client_.Open();
        ASSERT_FALSE(events_.events.empty());
        EXPECT_EQ(events_.events.front(), "lookup");
        EXPECT_EQ(events_.Count("connect"), 0u);
        EXPECT_TRUE(client_.Active());

        ASSERT_TRUE(WaitFor("connect"));
        EXPECT_EQ(events_.events, (Events{"lookup", "connecting", "connect"}));
        EXPECT_TRUE(client_.Connected());
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.hasPendingConnections(); }));
        delete listener_.nextPendingConnection();
        client_.Close();
    }
}

TEST_F(ClientSocketTest, CloseShutsAnEstablishedConnectionAndReportsIt) {
    client_.Open();
    ASSERT_TRUE(WaitFor("connect"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> peer(listener_.nextPendingConnection());

    client_.Close();
    EXPECT_EQ(events_.Last(), "disconnect");
    EXPECT_FALSE(client_.Active());
    // The peer sees the end of the connection.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));

    // Closing again, or an inactive socket, reports nothing.
    client_.Close();
    EXPECT_EQ(events_.Count("disconnect"), 1u);
}

TEST_F(ClientSocketTest, PeerClosingIsADisconnectionNotAnError) {
    client_.Open();
    ASSERT_TRUE(WaitFor("connect"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.hasPendingConnections(); }));
    listener_.nextPendingConnection()->close();

    ASSERT_TRUE(WaitFor("disconnect"));
    EXPECT_EQ(events_.events, (Events{"lookup", "connecting", "connect", "disconnect"}));
    EXPECT_FALSE(client_.Active());
}

TEST_F(ClientSocketTest, RefusedConnectionIsOneErrorEvent) {
    client_.SetPort(refusing_.Port());
    client_.Open();
    ASSERT_TRUE(WaitFor("error"));
    QTest::qWait(50);
    EXPECT_EQ(events_.events, (Events{"lookup", "connecting", "error"}));
    EXPECT_FALSE(client_.Active());

    // The socket can be opened again at once.
    client_.SetPort(listener_.serverPort());
    client_.Open();
    EXPECT_TRUE(WaitFor("connect"));
}

TEST_F(ClientSocketTest, ErrorLeftUnhandledIsRaised) {
    ClientSocket client;
    SocketEvents events(client, /*handle_errors=*/false);
    client.SetHost("127.0.0.1");
    client.SetPort(refusing_.Port());
    client.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.events.size() == 4; }));
    EXPECT_EQ(events.events[2], "error");
    EXPECT_EQ(events.events[3].rfind("raised: ", 0), 0u) << events.events[3];
}

TEST_F(ClientSocketTest, OpenWithoutHostThrowsBeforeAnyEvent) {
    client_.SetHost("");
    EXPECT_THROW(client_.Open(), SocketError);
    EXPECT_TRUE(events_.events.empty());
    EXPECT_FALSE(client_.Active());
}

TEST_F(ClientSocketTest, OpenWithAPortOutOfRangeThrows) {
    for (int port : {-1, 65536}) {
        client_.SetPort(port);
        EXPECT_THROW(client_.Open(), SocketError) << port;
    }
    EXPECT_TRUE(events_.events.empty());
}

TEST_F(ClientSocketTest, NameThatCannotBeResolvedIsRaisedAfterTheDisconnection) {
    client_.SetHost(kUnresolvableHost);
    client_.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.events.size() == 3; }));
    EXPECT_EQ(events_.events[0], "lookup");
    EXPECT_EQ(events_.events[1], "disconnect");
    EXPECT_EQ(events_.events[2].rfind(
                  std::string("raised: Cannot find the server '") + kUnresolvableHost + "'", 0),
              0u)
        << events_.events[2];
    EXPECT_FALSE(client_.Active());
}

TEST_F(ClientSocketTest, CloseLeavesAnAttemptUnderWayAlone) {
    client_.Open();
    client_.Close();
    EXPECT_TRUE(client_.Active());
    EXPECT_TRUE(WaitFor("connect"));
}

TEST_F(ClientSocketTest, OpenAgainDropsTheAttemptUnderWayWithoutAWord) {
    // The first attempt would be refused; its refusal is never heard of.
    client_.SetPort(refusing_.Port());
    client_.Open();
    client_.SetPort(listener_.serverPort());
    client_.Open();
    ASSERT_TRUE(WaitFor("connect"));
    QTest::qWait(100);
    EXPECT_EQ(events_.events, (Events{"lookup", "connecting", "lookup", "connecting", "connect"}));
}

TEST_F(ClientSocketTest, OpenWhileConnectedEndsTheOldConnectionFirst) {
    client_.Open();
    ASSERT_TRUE(WaitFor("connect"));
    events_.events.clear();
    client_.Open();
    ASSERT_TRUE(WaitFor("connect"));
    EXPECT_EQ(events_.events, (Events{"disconnect", "lookup", "connecting", "connect"}));
}

TEST_F(ClientSocketTest, EndsQuietlyWithAConnectionOpen) {
    auto client = std::make_unique<ClientSocket>();
    client->SetHost("127.0.0.1");
    client->SetPort(listener_.serverPort());
    int events = 0;
    QObject::connect(client.get(), &ClientSocket::OnConnect, [&] { ++events; });
    QObject::connect(client.get(), &ClientSocket::OnDisconnect, [&] { ++events; });
    client->Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> peer(listener_.nextPendingConnection());

    client.reset();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
}

}  // namespace
}  // namespace menrak
