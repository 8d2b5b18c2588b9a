// The main window's part of the connection: its two sockets and what their events show in the
// status labels. The connection dialog (net/sock_form.h) starts them.
#include <QMessageBox>

#include "app/main_form.h"
#include "net/sock_form.h"
#include "net/socket_error.h"
#include "ui/error_box.h"
#include "ui/label_text.h"

using menrak::ClientSocket;
using menrak::ErrorEvent;
using menrak::ServerSocket;

void TMainForm::CreateSockets() {
    ClientSocket1 = new ClientSocket(this);
    connect(ClientSocket1, &ClientSocket::OnLookup, this, &TMainForm::ClientSocket1Lookup);
    connect(ClientSocket1, &ClientSocket::OnConnecting, this, &TMainForm::ClientSocket1Connecting);
    connect(ClientSocket1, &ClientSocket::OnConnect, this, &TMainForm::ClientSocket1Connect);
    connect(ClientSocket1, &ClientSocket::OnDisconnect, this, &TMainForm::ClientSocket1Disconnect);
    connect(ClientSocket1, &ClientSocket::OnError, this, &TMainForm::ClientSocket1Error);

    ServerSocket1 = new ServerSocket(this);
    connect(ServerSocket1, &ServerSocket::OnListen, this, &TMainForm::ServerSocket1Listen);
    connect(ServerSocket1, &ServerSocket::OnClientConnect, this,
            &TMainForm::ServerSocket1ClientConnect);
    connect(ServerSocket1, &ServerSocket::OnClientDisconnect, this,
            &TMainForm::ServerSocket1ClientDisconnect);
    connect(ServerSocket1, &ServerSocket::OnClientError, this,
            &TMainForm::ServerSocket1ClientError);

    // Failures the sockets find later, outside any handler (a name that cannot be resolved),
    // get the same box as errors that escape a handler.
    auto show_error = [](const QString& message) { ShowErrorBox(menrak::SocketError(message)); };
    connect(ClientSocket1, &ClientSocket::ErrorRaised, this, show_error);
    connect(ServerSocket1, &ServerSocket::ErrorRaised, this, show_error);
}

void TMainForm::ClientSocket1Lookup(ClientSocket*) {
    SetLabelText(Label5, QStringLiteral("Searching..."));
}

void TMainForm::ClientSocket1Connecting(ClientSocket*) {
    SetLabelText(Label5, QStringLiteral("Connecting..."));
}

void TMainForm::ClientSocket1Connect(ClientSocket*) {
    SetLabelText(Label5, QStringLiteral("Connected"));
    if (SockForm != nullptr) SockForm->hide();
}

void TMainForm::ClientSocket1Disconnect(ClientSocket*) {
    SetLabelText(Label5, QStringLiteral("Disconnected"));
}

void TMainForm::ClientSocket1Error(ClientSocket*, ErrorEvent, int& ErrorCode) {
    ErrorCode = 0;
    SetLabelText(Label5, QString());
    ShowMessage(QStringLiteral("An Error Occurs!"),
                QStringLiteral("遇到錯誤！請檢查服務器位址和端口！"), QMessageBox::NoIcon);
}

void TMainForm::ServerSocket1Listen(ServerSocket*) {
    // The port listened on, which for port 0 is the one the system picked: the one a peer needs.
    SetLabelText(Label4, QStringLiteral("Port ") + QString::number(ServerSocket1->ListeningPort()) +
                             QStringLiteral(" ... Listen"));
}

void TMainForm::ServerSocket1ClientConnect(ServerSocket*, QTcpSocket*) {
    SetLabelText(Label4, QStringLiteral("Connected."));
}

void TMainForm::ServerSocket1ClientDisconnect(ServerSocket*, QTcpSocket*) {
    SetLabelText(Label4, QStringLiteral("Disconnected."));
}

void TMainForm::ServerSocket1ClientError(ServerSocket*, QTcpSocket*, ErrorEvent, int& ErrorCode) {
    ErrorCode = 0;
    SetLabelText(Label4, QStringLiteral("ERROR!!!"));
}
