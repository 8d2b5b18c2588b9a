#pragma once

#include <QDialog>

// The modal About box: "Menrak(V1.2)" on a line of its own and a line about the game.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The text the box shows, line by line.
    static QString Text();
};

// Shows the About box modally over owner.
void ShowAboutBox(QWidget* owner);
