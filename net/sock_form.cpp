#include "net/sock_form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <exception>
#include <stdexcept>

#include "net/client_socket.h"
#include "net/server_socket.h"
#include "net/socket_error.h"
#include "net/text_to_int.h"
#include "ui/drawing.h"
#include "ui/error_box.h"
#include "ui/label_text.h"
#include "ui/on_screen.h"

TSockForm* SockForm = nullptr;

namespace {

const QColor kLime(0, 255, 0);
const QColor kAqua(0, 255, 255);

QFont SystemFont(int pixel_size) {
    QFont font("System");
    font.setPixelSize(pixel_size);
    font.setBold(true);
    return font;
}

// Assistive technology reads the dialog as a dialog, not as a plain area of a window.
QAccessibleInterface* DialogFactory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("TSockForm") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
}

// What OK does in each role, for assistive technology; the tooltip stays as it is.
const char kConnectDescription[] = "Connect to the server";
const char kListenDescription[] = "Listen on the port for a connection";

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

}  // namespace

TSockForm::TSockForm(menrak::ClientSocket* client_socket, menrak::ServerSocket* server_socket,
                     QLabel* server_status, QLabel* client_status, QWidget* parent)
    // A dialog window: the window system keeps it above the main window, its parent.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      client_socket_(client_socket),
      server_socket_(server_socket),
      server_status_(server_status),
      client_status_(client_status) {
    static const bool dialog_role = [] {
        QAccessible::installFactory(DialogFactory);
        return true;
    }();
    (void)dialog_role;
    setWindowTitle("WinsockClient Setup...");
    setFixedSize(310, 206);
    move(362, 134);
    setFont(SystemFont(13));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, kLime);
    setPalette(palette);

    // Created before the radio buttons, so that they lie in front of it.
    RadioGroup1 = new QGroupBox("Option", this);
    RadioGroup1->setGeometry(8, 8, 289, 57);

    // Both sit directly in the dialog; being its only radio buttons, checking one clears the
    // other.
    RB1 = new QRadioButton("作為客戶機", this);
    RB1->setGeometry(24, 32, 129, 25);
    RB1->setChecked(true);
    RB2 = new QRadioButton("作為主機", this);
    RB2->setGeometry(152, 32, 137, 25);

    Label3 = new QLabel("URL/IP", this);
    Label3->move(8, 76);
    Label3->adjustSize();
    // The one label with a box of its own, filled with the dialog's black.
    Label3->setAutoFillBackground(true);

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(76, 72, 221, 24);
    Edit1->setAccessibleName("Host");
    SetColor(Edit1, QPalette::Text, Qt::black);

    Label1 = new QLabel(" Port", this);
    Label1->move(4, 108);
    Label1->adjustSize();

    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(76, 104, 85, 24);
    Edit2->setAccessibleName("Port");
    SetColor(Edit2, QPalette::Text, Qt::black);

    Button1 = new QPushButton("OK", this);
    Button1->setGeometry(180, 104, 117, 25);
    QFont button_font = SystemFont(16);
    button_font.setItalic(true);
    Button1->setFont(button_font);
    SetColor(Button1, QPalette::ButtonText, kLime);
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->setToolTip("Connect to the server");
    Button1->setAccessibleDescription(kConnectDescription);

    Label2 = new QLabel(this);
    Label2->setGeometry(4, 136, 301, 73);
    QFont note_font("新細明體");
    note_font.setPixelSize(13);
    // Set outright: what is left unset would come from the dialog's bold face.
    note_font.setBold(false);
    Label2->setFont(note_font);
    SetColor(Label2, QPalette::WindowText, kAqua);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText(
        "       說明：本程式可以通過網路進行比賽，發送和接收的信息均是一個字串，共五位數；"
        "第一位數表示棋子顏色，1代表黑棋，2代表白棋；第二三位數表示棋子所在的行；"
        "第四五位數表示棋子所在的列。");

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, RadioGroup1);
    setTabOrder(RadioGroup1, RB1);
    setTabOrder(RB1, RB2);
    Edit1->setFocus();

    connect(RB1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RB1Click();
    });
    connect(RB2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RB2Click();
    });
    // OK fails on a bad port text: the error box shows why, and the dialog stays usable.
    connect(Button1, &QPushButton::clicked, this, CatchToErrorBox([this] { Button1Click(); }));
}

void TSockForm::Button1Click() {
    // The port text is read before either socket is touched: a typo, or a number that no socket
    // can take, leaves a working connection or server as it was.
    const int port = menrak::TextToInt(Edit2->text());
    if (!menrak::IsValidPort(port)) {
        throw std::runtime_error("Port " + std::to_string(port) +
                                 " is out of range: a port is a number from 0 to 65535");
    }

    if (RB1->isChecked()) {
        CloseServer();
        client_socket_->Close();
        client_socket_->SetPort(port);
        client_socket_->SetHost(Edit1->text());
        client_socket_->Open();
        SetLabelText(server_status_, "");
    }
    if (RB2->isChecked()) {
        client_socket_->Close();
        // The server is not closed first: it moves to the new port only once that one listens.
        server_socket_->SetPort(port);
        server_socket_->Open();
        Edit1->setText(server_socket_->LocalHostName());
        SetLabelText(client_status_, "");
    }
}

void TSockForm::CloseServer() {
    const bool listening = server_socket_->Active();
    server_socket_->Close();
    // Only a server that listens again shows the listen text again.
    if (listening) SetLabelText(server_status_, "");
}

void TSockForm::RB1Click() {
    Edit1->setText("");
    Edit1->setEnabled(true);
    Button1->setAccessibleDescription(kConnectDescription);
}

void TSockForm::RB2Click() {
    Edit1->setEnabled(false);
    Button1->setAccessibleDescription(kListenDescription);
}

void TSockForm::keyPressEvent(QKeyEvent* event) {
    // Escape closes the dialog as its close box does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSockForm::showEvent(QShowEvent* event) {
    // Where it always is, unless that is off the screen: a higher scale factor makes the screen
    // smaller in the units the place is given in.
    KeepOnScreen(this);
    QWidget::showEvent(event);
}

void TSockForm::paintEvent(QPaintEvent*) {
    FormPaint();
}

void TSockForm::FormPaint() {
    QPainter painter(this);
    PaintGradient(painter, width(), height());
}
