#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace menrak {

// Notices peers that leave while their connection holds unread data. Qt stops watching a
// socket whose bounded read buffer is full, so that the kernel pushes back on the sender; but
// then it also misses a reset by the peer, and the connection would linger until closed from
// here. While a watched connection has unread data, this asks the kernel a few times a second
// whether its peer has hung up, without reading anything. (A peer that closes politely while
// the kernel pushes back is seen only later: its goodbye waits in its own kernel behind the
// data we do not take, until that kernel gives up and resets the connection.)
class HangUpWatch : public QObject {
    Q_OBJECT

  public:
    explicit HangUpWatch(QObject* parent = nullptr);

    // Watches connection from now until it is freed.
    void Watch(QTcpSocket* connection);

    // Whether the peer of socket has shut its side or reset the connection, asked of the kernel
    // without reading.
    static bool PeerHasHungUp(const QTcpSocket& socket);

  signals:
    // The peer of connection has gone; the receiver lets go of the connection.
    void HungUp(QTcpSocket* connection);

  private:
    void Check();

    QList<QPointer<QTcpSocket>> unread_;
    QTimer timer_;
};

}  // namespace menrak
