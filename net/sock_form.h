#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace menrak {
class ClientSocket;
class ServerSocket;
}  // namespace menrak

// The connection dialog: the person chooses to act as client or as host, types a host and a
// port and presses OK, which connects the main window's client socket or makes its server
// socket listen. The sockets and the two status labels belong to the main window; the dialog
// only starts them and clears the status of the role not chosen.
class TSockForm : public QWidget {
    Q_OBJECT

  public:
    // server_status and client_status are the main window's Label4 and Label5. The parent is the
    // main window: the dialog is a window of its own that stays above it.
    TSockForm(menrak::ClientSocket* client_socket, menrak::ServerSocket* server_socket,
              QLabel* server_status, QLabel* client_status, QWidget* parent = nullptr);

    // Starts over in the chosen role: the client connects after both sockets are closed, or the
    // server listens after the client is closed. Throws std::runtime_error when the port text is
    // no number or no port (before either socket is touched), when no host is given to the
    // client, or when the port cannot be listened on (a server that listened goes on listening,
    // its status unchanged); the dialog stays usable and no socket is left half-open. The
    // server's status is cleared whenever a listening server is closed, so that it never
    // claims to listen while nothing does.
    void Button1Click();
    void RB1Click();
    void RB2Click();

    // The components, named as in the layout.
    QGroupBox* RadioGroup1;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLabel* Label1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QLabel* Label2;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Each time the dialog is shown it lies wholly on its main window's screen.
    void showEvent(QShowEvent* event) override;

  private:
    void FormPaint();
    void CloseServer();

    menrak::ClientSocket* client_socket_;
    menrak::ServerSocket* server_socket_;
    QLabel* server_status_;
    QLabel* client_status_;
};

// The one connection dialog of the program, made hidden at start-up.
extern TSockForm* SockForm;
