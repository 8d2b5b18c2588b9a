#include "net/client_socket.h"

#include <QTcpSocket>

namespace menrak {

ClientSocket::ClientSocket(QObject* parent) : QObject(parent) {
    connect(&hang_up_watch_, &HangUpWatch::HungUp, this, [this](QTcpSocket* socket) {
        if (socket != socket_ || stage_ != Stage::kConnected) return;
        Release();
        emit OnDisconnect(this);
    });
}

ClientSocket::~ClientSocket() {
    if (socket_ != nullptr) {
        socket_->disconnect(this);
        socket_->abort();
    }
}

void ClientSocket::Open() {
    if (host_.isEmpty()) {
        throw SocketError("No server given: type the name or the address of the server");
    }
    if (!IsValidPort(port_)) {
        throw SocketError(
            QString("Port %1 is no port number: a port is a number from 0 to 65535").arg(port_));
    }
    Close();
    // An attempt still under way is dropped without a word.
    if (socket_ != nullptr) Release();

    auto* socket = new QTcpSocket(this);
    socket->setReadBufferSize(kReadBufferSize);
    hang_up_watch_.Watch(socket);
    socket_ = socket;
    stage_ = Stage::kLookup;

    connect(socket, &QAbstractSocket::stateChanged, this,
            [this, socket] { WatchStateChange(socket); });
    connect(socket, &QAbstractSocket::connected, this, [this, socket] {
        if (socket != socket_) return;
        stage_ = Stage::kConnected;
        emit OnConnect(this);
    });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
        if (socket != socket_ || stage_ != Stage::kConnected) return;
        Release();
        emit OnDisconnect(this);
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] { HandleError(socket); });

    emit OnLookup(this);
    // A handler may have started another attempt or dropped this one.
    if (socket != socket_) return;
    socket->connectToHost(host_, static_cast<quint16>(port_));
}

void ClientSocket::Close() {
    if (stage_ != Stage::kConnected) return;
    Release();
    emit OnDisconnect(this);
}

void ClientSocket::WatchStateChange(QTcpSocket* socket) {
    if (socket != socket_ || stage_ != Stage::kLookup) return;
    // Qt enters the connecting state once per address it tries; the event is reported once.
    if (socket->state() != QAbstractSocket::ConnectingState) return;
    stage_ = Stage::kConnecting;
    emit OnConnecting(this);
}

void ClientSocket::HandleError(QTcpSocket* socket) {
    if (socket != socket_) return;
    const QAbstractSocket::SocketError error = socket->error();
    // A peer that closes is reported by Qt as this error just before the disconnection: it is
    // the normal end of a connection, reported as such by the disconnected signal.
    if (error == QAbstractSocket::RemoteHostClosedError && stage_ == Stage::kConnected) return;

    const Stage stage = stage_;
    const QString message = socket->errorString();
    Release();
    if (stage == Stage::kLookup && error == QAbstractSocket::HostNotFoundError) {
        emit OnDisconnect(this);
        emit ErrorRaised(QString("Cannot find the server '%1': %2").arg(host_, message));
        return;
    }
    int error_code = ErrorCodeOf(error);
    emit OnError(this, stage == Stage::kConnected ? ErrorEvent::kGeneral : ErrorEvent::kConnect,
                 error_code);
    if (error_code != 0) emit ErrorRaised(message);
}

void ClientSocket::Release() {
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    stage_ = Stage::kInactive;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace menrak
