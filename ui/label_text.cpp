#include "ui/label_text.h"

#include <QAccessible>

#include "ui/description_pacer.h"

void NameLabel(QLabel* label, const QString& name) {
    label->setAccessibleName(name);
    label->setAccessibleDescription(label->text());
}

void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    DescriptionPacer::Of(label)->TextChanged();
}

void AnnounceLabelText(QLabel* label) {
    DescriptionPacer::Of(label)->TellNow();
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
