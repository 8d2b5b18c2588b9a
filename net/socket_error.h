#pragma once

#include <QAbstractSocket>
#include <QString>
#include <stdexcept>

namespace menrak {

// What went wrong when a socket reports an error event. The handlers of this program do not
// look at it; it is passed so that a handler could.
enum class ErrorEvent {
    kConnect,  // an attempt to connect failed
    kGeneral,  // an established connection broke
};

// A failure that a socket raises instead of reporting it as an error event: a socket opened
// without a host, a port that cannot be listened on, a name that cannot be resolved.
class SocketError : public std::runtime_error {
  public:
    explicit SocketError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The error code passed with an error event. Codes start at 1 so that a handler can declare
// the error handled by setting the code to 0.
inline int ErrorCodeOf(QAbstractSocket::SocketError error) {
    return static_cast<int>(error) + 2;
}

// Whether a port number is one a socket can take.
inline bool IsValidPort(int port) {
    return port >= 0 && port <= 65535;
}

}  // namespace menrak
