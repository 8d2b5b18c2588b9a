#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "net/hang_up_watch.h"
#include "net/socket_error.h"

class QTcpServer;
class QTcpSocket;

namespace menrak {

// A non-blocking TCP server that listens on one port of all local addresses and reports each
// accepted client's connection, disconnection and errors as events, on the thread of the event
// loop. Nothing is ever sent, and what clients send is left unread: at most a few kilobytes per
// connection are held here, after which the kernel stops the sender. A connection that ends is
// freed; the server goes on listening whatever happens to one of its connections.
class ServerSocket : public QObject {
    Q_OBJECT

  public:
    explicit ServerSocket(QObject* parent = nullptr);
    // Shuts the listener and every connection quietly: no event is reported while the program
    // shuts down.
    ~ServerSocket() override;

    // The port of the next Open; 0 lets the system pick one.
    int Port() const { return port_; }
    void SetPort(int port) { port_ = port; }

    bool Active() const { return server_ != nullptr; }

    // The port actually listened on (the one the system picked for port 0), or 0 when inactive.
    int ListeningPort() const;

    // The name of the local machine while listening, the empty text otherwise.
    QString LocalHostName() const;

    // The client connections that are open now.
    int ConnectionCount() const { return static_cast<int>(connections_.size()); }

    // Listens on Port of all local addresses and reports listening, before returning. A server
    // that is already listening moves to the new listener once that one listens, and keeps its
    // listener when Port is the port it listens on; either way its connections are shut, each
    // reported. Throws SocketError when the port is no port number or cannot be listened on
    // (already in use, not allowed); the server is then left exactly as it was.
    void Open();

    // Shuts every client connection, reporting each disconnection, and stops listening.
    // Nothing happens to an inactive server.
    void Close();

    // The largest amount of unread data held for one connection.
    static constexpr qint64 kReadBufferSize = 4096;

  signals:
    void OnListen(ServerSocket* socket);
    void OnClientConnect(ServerSocket* socket, QTcpSocket* connection);
    void OnClientDisconnect(ServerSocket* socket, QTcpSocket* connection);
    // A handler that sets error_code to 0 declares the error handled; otherwise the server
    // raises it as ErrorRaised. Either way that connection is over and the server listens on.
    void OnClientError(ServerSocket* socket, QTcpSocket* connection, ErrorEvent event,
                       int& error_code);
    // An error event that no handler took. The receiver shows it as it shows any error that
    // escapes a handler.
    void ErrorRaised(const QString& message);

  private:
    // Stops listening without a report; the connections stay.
    void CloseListener();
    // Shuts every client connection, reporting each disconnection.
    void CloseConnections();
    void AcceptPending();
    void HandleError(QTcpSocket* connection);
    // Forgets a connection without any event: it stops talking to us, is aborted and freed once
    // control is back in the event loop.
    void Release(QTcpSocket* connection);

    int port_ = 0;
    QTcpServer* server_ = nullptr;
    std::vector<QTcpSocket*> connections_;
    HangUpWatch hang_up_watch_;
};

}  // namespace menrak
