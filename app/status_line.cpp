#include "app/status_line.h"

#include <QHBoxLayout>

#include "ui/label_text.h"

namespace {

constexpr int kPanelWidths[TStatusLine::kPanelCount - 1] = {50, 50, 50, 50, 120};

}  // namespace

TStatusLine::TStatusLine(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kPanelCount; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setContentsMargins(1, 0, 1, 0);
        if (i < kPanelCount - 1) {
            panels_[i]->setFixedWidth(kPanelWidths[i]);
            layout->addWidget(panels_[i]);
        } else {
            layout->addWidget(panels_[i], 1);
        }
    }
}

void TStatusLine::SetPanelText(int panel, const QString& text) {
    SetLabelText(panels_[panel], text);
}

QString TStatusLine::PanelText(int panel) const {
    return panels_[panel]->text();
}
