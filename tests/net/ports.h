#pragma once

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

namespace menrak {

// A port of the loopback address that refuses connections for as long as this lives: a socket
// is bound to it, on a port the system picks, but does not listen. Nobody else can take the
// port meanwhile, so a connection to it is always refused.
class RefusingPort {
  public:
    RefusingPort() { bound_ = socket_.bind(QHostAddress::LocalHost, 0); }
    bool Bound() const { return bound_; }
    int Port() const { return socket_.localPort(); }

  private:
    QTcpSocket socket_;
    bool bound_ = false;
};

// Whether a socket of this machine listens on TCP port, as the kernel lists its sockets (what
// "ss -ltn" shows), without touching the port.
inline bool Listens(int port) {
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly)) continue;
        file.readLine();  // the heading
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
            // "sl local_address rem_address st ...": the local address ends in ":PORT" in
            // hexadecimal, and state 0A is listening.
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 4 || fields[3] != "0A") continue;
            if (fields[1].split(':').last().toInt(nullptr, 16) == port) return true;
        }
    }
    return false;
}

// A host name that no resolver is asked about: it is no valid name, so the lookup fails at once
// on any machine, however long its resolver takes to give up on a real name.
inline constexpr char kUnresolvableHost[] = "no such host";

}  // namespace menrak
