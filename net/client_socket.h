#pragma once

#include <QObject>
#include <QString>

#include "net/hang_up_watch.h"
#include "net/socket_error.h"

class QTcpSocket;

namespace menrak {

// A non-blocking TCP client that reports each stage of one connection as an event, on the
// thread of the event loop. Open reports the start of the name lookup before it returns; later
// come, in this order, the start of connecting and the established connection, or one error
// event; later still the disconnection when either side ends it. Nothing is ever sent, and what
// the peer sends is left unread: at most a few kilobytes of it are held here, after which the
// kernel stops the sender.
class ClientSocket : public QObject {
    Q_OBJECT

  public:
    explicit ClientSocket(QObject* parent = nullptr);
    // Ends a connection or attempt quietly: no event is reported while the program shuts down.
    ~ClientSocket() override;

    // The host name or dotted address and the port of the next Open.
    QString Host() const { return host_; }
    void SetHost(const QString& host) { host_ = host; }
    int Port() const { return port_; }
    void SetPort(int port) { port_ = port; }

    // True from Open until the attempt fails or the connection ends.
    bool Active() const { return stage_ != Stage::kInactive; }
    bool Connected() const { return stage_ == Stage::kConnected; }

    // Starts a fresh attempt at Host and Port; an attempt still under way is dropped without a
    // word, an established connection is closed first. Throws SocketError when no host is set
    // or the port is no port number, before reporting anything.
    void Open();

    // Shuts an established connection and reports its disconnection. An attempt that has not
    // connected yet, and an inactive socket, are left as they are.
    void Close();

    // The largest amount of unread data held for a connection.
    static constexpr qint64 kReadBufferSize = 4096;

  signals:
    void OnLookup(ClientSocket* socket);
    void OnConnecting(ClientSocket* socket);
    void OnConnect(ClientSocket* socket);
    void OnDisconnect(ClientSocket* socket);
    // A handler that sets error_code to 0 declares the error handled; otherwise the socket
    // raises it as ErrorRaised. Either way the attempt or connection is over.
    void OnError(ClientSocket* socket, ErrorEvent event, int& error_code);
    // A failure that is not an error event: the name could not be resolved, or an error event
    // that no handler took. The receiver shows it as it shows any error that escapes a handler.
    void ErrorRaised(const QString& message);

  private:
    enum class Stage { kInactive, kLookup, kConnecting, kConnected };

    void WatchStateChange(QTcpSocket* socket);
    void HandleError(QTcpSocket* socket);
    // Lets go of the current attempt or connection without any event: the QTcpSocket stops
    // talking to us, is aborted and freed once control is back in the event loop.
    void Release();

    QString host_;
    int port_ = 0;
    Stage stage_ = Stage::kInactive;
    QTcpSocket* socket_ = nullptr;
    HangUpWatch hang_up_watch_;
};

}  // namespace menrak
