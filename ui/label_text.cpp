#include "ui/label_text.h"

void NameLabel(QLabel* label, const QString& name) {
    label->setAccessibleName(name);
    label->setAccessibleDescription(label->text());
}

void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    // The widget tells assistive technology itself when its description changes; the same text
    // again is no news (the search's panels are set hundreds of times a move).
    if (label->accessibleDescription() != text) label->setAccessibleDescription(text);
}
