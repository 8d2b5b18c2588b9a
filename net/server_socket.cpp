#include "net/server_socket.h"

#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace menrak {

ServerSocket::ServerSocket(QObject* parent) : QObject(parent) {
    connect(&hang_up_watch_, &HangUpWatch::HungUp, this, [this](QTcpSocket* connection) {
        if (std::find(connections_.begin(), connections_.end(), connection) == connections_.end()) {
            return;
        }
        Release(connection);
        emit OnClientDisconnect(this, connection);
    });
}

ServerSocket::~ServerSocket() {
    for (QTcpSocket* connection : connections_) {
        connection->disconnect(this);
        connection->abort();
    }
    if (server_ != nullptr) server_->disconnect(this);
}

int ServerSocket::ListeningPort() const {
    return server_ != nullptr ? server_->serverPort() : 0;
}

QString ServerSocket::LocalHostName() const {
    return server_ != nullptr ? QHostInfo::localHostName() : QString();
}

void ServerSocket::Open() {
    if (!IsValidPort(port_)) {
        throw SocketError(
            QString("Port %1 is no port number: a port is a number from 0 to 65535").arg(port_));
    }

    // The new listener listens before the old one goes, so that a port that cannot be listened
    // on leaves a working server as it was. The port listened on already keeps its listener:
    // nothing else could take it meanwhile. Port 0 always asks the system for a fresh one.
    QTcpServer* server = server_;
    if (server == nullptr || port_ == 0 || port_ != server->serverPort()) {
        server = new QTcpServer(this);
        if (!server->listen(QHostAddress::Any, static_cast<quint16>(port_))) {
            const QString message = server->errorString();
            delete server;
            throw SocketError(QString("Cannot listen on port %1: %2").arg(port_).arg(message));
        }
        CloseListener();
        server_ = server;
        connect(server, &QTcpServer::newConnection, this, &ServerSocket::AcceptPending);
    }
    // Opening starts over: the connections of before end, each reported.
    CloseConnections();
    // A handler of those reports may have closed or reopened the server; it has reported that.
    if (server_ == server) emit OnListen(this);
}

void ServerSocket::Close() {
    if (server_ == nullptr) return;
    CloseListener();
    CloseConnections();
}

void ServerSocket::CloseListener() {
    if (server_ == nullptr) return;
    server_->disconnect(this);
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
}

void ServerSocket::CloseConnections() {
    // Each shut connection is reported; a handler that reopens the server meanwhile does not
    // see these connections again.
    const std::vector<QTcpSocket*> connections = std::move(connections_);
    connections_.clear();
    for (QTcpSocket* connection : connections) {
        connection->disconnect(this);
        connection->abort();
        connection->deleteLater();
        emit OnClientDisconnect(this, connection);
    }
}

void ServerSocket::AcceptPending() {
    QTcpServer* server = server_;
    while (server == server_ && server->hasPendingConnections()) {
        QTcpSocket* connection = server->nextPendingConnection();
        // Owned by this object rather than by the listener, which goes when the server closes;
        // each connection is freed as soon as it ends.
        connection->setParent(this);
        connection->setReadBufferSize(kReadBufferSize);
        connections_.push_back(connection);
        hang_up_watch_.Watch(connection);
        connect(connection, &QAbstractSocket::errorOccurred, this,
                [this, connection] { HandleError(connection); });
        connect(connection, &QAbstractSocket::disconnected, this, [this, connection] {
            Release(connection);
            emit OnClientDisconnect(this, connection);
        });
        emit OnClientConnect(this, connection);
    }
}

void ServerSocket::HandleError(QTcpSocket* connection) {
    const QAbstractSocket::SocketError error = connection->error();
    // A client that closes is reported by Qt as this error just before the disconnection: it is
    // the normal end of a connection, reported as such by the disconnected signal.
    if (error == QAbstractSocket::RemoteHostClosedError) return;

    const QString message = connection->errorString();
    Release(connection);
    int error_code = ErrorCodeOf(error);
    emit OnClientError(this, connection, ErrorEvent::kGeneral, error_code);
    if (error_code != 0) emit ErrorRaised(message);
}

void ServerSocket::Release(QTcpSocket* connection) {
    connections_.erase(std::remove(connections_.begin(), connections_.end(), connection),
                       connections_.end());
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
}

}  // namespace menrak
