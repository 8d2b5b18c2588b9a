/*
 * Polls the kernel about connections that hold unread data. Their readyRead signal lists them and
 * starts the timer; each tick drops, reports or keeps every listed connection, and the timer stops
 * once the list is empty.
 */
#include "net/hang_up_watch.h"

#include <poll.h>

#include <QTcpSocket>

namespace menrak {

HangUpWatch::HangUpWatch(QObject* parent) : QObject(parent) {
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, &HangUpWatch::Check);
}

void HangUpWatch::Watch(QTcpSocket* connection) {
    connect(connection, &QIODevice::readyRead, this, [this, connection] {
        if (!unread_.contains(connection)) unread_.append(connection);
        if (!timer_.isActive()) timer_.start();
    });
}

bool HangUpWatch::PeerHasHungUp(const QTcpSocket& socket) {
    pollfd entry{};
    entry.fd = static_cast<int>(socket.socketDescriptor());
    if (entry.fd < 0) return false;
#ifdef POLLRDHUP
    // poll reports POLLHUP and POLLERR unasked, but POLLRDHUP only on request.
    entry.events = POLLRDHUP;
    const short hung_up = POLLRDHUP | POLLHUP | POLLERR;
#else
    const short hung_up = POLLHUP | POLLERR;
#endif
    // The timeout of 0 makes poll return at once, so the event loop never waits here.
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & hung_up) != 0;
}

void HangUpWatch::Check() {
    // Connections that were freed or no longer hold unread data need no more watching.
    const QList<QPointer<QTcpSocket>> unread = std::move(unread_);
    // A moved-from list has no promised content, so it is emptied before survivors are appended.
    unread_.clear();
    for (const QPointer<QTcpSocket>& connection : unread) {
        if (connection.isNull() || connection->bytesAvailable() == 0) continue;
        if (PeerHasHungUp(*connection)) {
            emit HungUp(connection);
        } else {
            unread_.append(connection);
        }
    }
    if (unread_.isEmpty()) timer_.stop();
}

}  // namespace menrak
