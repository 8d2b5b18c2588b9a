#include "app/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/menrak/menrak-256.png")).pixmap(48, 48));
    auto* text = new QLabel(Text(), this);
    text->setObjectName(QStringLiteral("AboutText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TAboutBox::Text() {
    return QStringLiteral("\nMenrak(V1.2)\nFive in a row against the computer, version %1.")
        .arg(QCoreApplication::applicationVersion());
}

void ShowAboutBox(QWidget* owner) {
    TAboutBox box(owner);
    box.exec();
}
