#include "ui/error_box.h"

#include <QApplication>
#include <utility>

namespace {

MessageSink& Sink() {
    static MessageSink sink;
    return sink;
}

}  // namespace

MessageSink SetMessageSink(MessageSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

void ShowMessage(const QString& caption, const QString& text, QMessageBox::Icon icon) {
    if (Sink()) {
        Sink()(caption, text, icon);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
    return message;
}

void ShowErrorBox(const std::exception& error) {
    ShowMessage(QCoreApplication::applicationName(), ErrorBoxText(QString::fromUtf8(error.what())),
                QMessageBox::Critical);
}
