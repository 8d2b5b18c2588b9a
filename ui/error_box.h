#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

// Where message boxes go. The program shows a modal box with an OK button; tests put a sink of
// their own in its place to read what a box would say without anything blocking.
using MessageSink =
    std::function<void(const QString& caption, const QString& text, QMessageBox::Icon icon)>;

// Replaces the sink; an empty sink brings back the real box. Returns the one it replaced.
MessageSink SetMessageSink(MessageSink sink);

// A modal box with caption, text, icon and an OK button (or whatever the sink does).
void ShowMessage(const QString& caption, const QString& text, QMessageBox::Icon icon);

// The error's message, with a full stop added when its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// The application's error box: captioned with the application title, the error icon and OK.
void ShowErrorBox(const std::exception& error);

// Wraps an event handler that can fail: what it throws is shown in the error box right there.
// The application object catches what escapes any handler as well, but an exception that
// unwinds through the toolkit's own frames skips their clean-up, so handlers that are expected
// to fail (a port text that is no number) are connected through this.
template <typename Handler>
auto CatchToErrorBox(Handler handler) {
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowErrorBox(error);
        }
    };
}
