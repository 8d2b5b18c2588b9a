#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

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
