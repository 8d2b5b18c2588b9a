/*
 * Turns the signals of one socket into an ordered list of words that a test can compare whole or
 * query by count and by last entry. A constructor hooks lambdas to the signals, and each lambda
 * appends to the same vector. The lambdas hold a pointer to this object and nothing here
 * disconnects them, so the recorder must stay at its address for as long as the socket can still
 * emit.
 */
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "net/client_socket.h"
#include "net/server_socket.h"

namespace menrak {

// Writes down every event of a client and a server socket, in the order they come, as short
// words ("lookup", "connecting", "connect", "disconnect", "error", "raised: <message>",
// "listen", "client connect", "client disconnect", "client error"). Error events are declared
// handled unless told otherwise.
class SocketEvents {
  public:
    explicit SocketEvents(ClientSocket& client, bool handle_errors = true) {
        QObject::connect(&client, &ClientSocket::OnLookup, [this] { Add("lookup"); });
        QObject::connect(&client, &ClientSocket::OnConnecting, [this] { Add("connecting"); });
        QObject::connect(&client, &ClientSocket::OnConnect, [this] { Add("connect"); });
        QObject::connect(&client, &ClientSocket::OnDisconnect, [this] { Add("disconnect"); });
        QObject::connect(&client, &ClientSocket::OnError,
                         [this, handle_errors](ClientSocket*, ErrorEvent, int& error_code) {
                             Add("error");
                             // The signal passes the code by reference, so the zero reaches the
                             // emitter. The event is recorded first and so appears in the list
                             // either way.
                             if (handle_errors) error_code = 0;
                         });
        QObject::connect(&client, &ClientSocket::ErrorRaised, [this](const QString& message) {
            Add("raised: " + message.toStdString());
        });
    }

    explicit SocketEvents(ServerSocket& server, bool handle_errors = true) {
        QObject::connect(&server, &ServerSocket::OnListen, [this] { Add("listen"); });
        QObject::connect(&server, &ServerSocket::OnClientConnect,
                         [this] { Add("client connect"); });
        QObject::connect(&server, &ServerSocket::OnClientDisconnect,
                         [this] { Add("client disconnect"); });
        QObject::connect(
            &server, &ServerSocket::OnClientError,
            [this, handle_errors](ServerSocket*, QTcpSocket*, ErrorEvent, int& error_code) {
                Add("client error");
                if (handle_errors) error_code = 0;
            });
        QObject::connect(&server, &ServerSocket::ErrorRaised, [this](const QString& message) {
            Add("raised: " + message.toStdString());
        });
    }

    void Add(const std::string& event) { events.push_back(event); }
    // Matches whole entries: "connect" counts neither "connecting" nor "client connect", and a
    // raised message needs its full text.
    size_t Count(const std::string& event) const {
        size_t n = 0;
        for (const std::string& e : events)
            n += e == event;
        return n;
    }
    // The empty string stands for no events yet, as back() on an empty vector is undefined.
    std::string Last() const { return events.empty() ? std::string() : events.back(); }

    std::vector<std::string> events;
};

}  // namespace menrak
