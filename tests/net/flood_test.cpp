// A peer that sends far more than anyone reads must not grow our memory: what arrives is left
// unread, Qt holds at most a few kilobytes of it, and the kernel stops the sender.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cerrno>
#include <memory>
#include <vector>

#include "net/client_socket.h"
#include "net/server_socket.h"

namespace menrak {
namespace {

constexpr qint64 kFloodBytes = 100LL * 1024 * 1024;
// Allocator noise and the odd page of Qt's own; the flood itself would be a hundred times more.
constexpr long kAllowedGrowthKiB = 4 * 1024;

long ResidentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// Sends up to kFloodBytes on fd without blocking, letting our event loop run whenever the
// kernel pushes back. Stops once the kernel has refused more for a while, or after a few
// seconds at most. Returns the bytes sent.
qint64 Flood(int fd) {
    static const std::vector<char> chunk(64 * 1024, 'x');
    qint64 sent = 0;
    QElapsedTimer total;
    QElapsedTimer stalled;
    total.start();
    stalled.start();
    while (sent < kFloodBytes && total.elapsed() < 5000 && stalled.elapsed() < 300) {
        const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            stalled.restart();
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            break;
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    return sent;
}

// A plain socket connected to port on the loopback address, outside Qt.
int ConnectRaw(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes the closing of fd a reset: a polite goodbye would wait behind the data we do not take.
void ResetOnClose(int fd) {
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

TEST(Flood, ServerHoldsNoMoreThanItsReadBufferOfAClientsFlood) {
    ServerSocket server;
    QTcpSocket* connection = nullptr;
    int disconnections = 0;
    QObject::connect(&server, &ServerSocket::OnClientConnect,
                     [&](ServerSocket*, QTcpSocket* c) { connection = c; });
    QObject::connect(&server, &ServerSocket::OnClientDisconnect, [&] { ++disconnections; });
    server.Open();
    const int peer = ConnectRaw(server.ListeningPort());
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection != nullptr; }));

    const long before = ResidentKiB();
    const qint64 sent = Flood(peer);
    QTest::qWait(100);
    const long after = ResidentKiB();

    EXPECT_LT(sent, kFloodBytes) << "nothing pushed back on the sender";
    EXPECT_LE(connection->bytesAvailable(), ServerSocket::kReadBufferSize);
    EXPECT_LE(after - before, kAllowedGrowthKiB) << "sent " << sent << " bytes";
    EXPECT_EQ(server.ConnectionCount(), 1);
    EXPECT_EQ(disconnections, 0);

    // A flooder that resets the connection is noticed although its data still waits unread.
    ResetOnClose(peer);
    ::close(peer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return disconnections == 1; }, 3000));
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST(Flood, ClientHoldsNoMoreThanItsReadBufferOfAServersFlood) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    ClientSocket client;
    bool connected = false;
    QObject::connect(&client, &ClientSocket::OnConnect, [&] { connected = true; });
    QObject::connect(&client, &ClientSocket::OnDisconnect, [&] { connected = false; });
    client.SetHost("127.0.0.1");
    client.SetPort(listener.serverPort());
    client.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected && listener.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> peer(listener.nextPendingConnection());

    const long before = ResidentKiB();
    const qint64 sent = Flood(static_cast<int>(peer->socketDescriptor()));
    QTest::qWait(100);
    const long after = ResidentKiB();

    EXPECT_LT(sent, kFloodBytes) << "nothing pushed back on the sender";
    EXPECT_LE(after - before, kAllowedGrowthKiB) << "sent " << sent << " bytes";
    EXPECT_TRUE(client.Connected());

    ResetOnClose(static_cast<int>(peer->socketDescriptor()));
    peer->abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !connected; }, 3000));
    EXPECT_FALSE(client.Active());
}

}  // namespace
}  // namespace menrak
