#include "ui/description_pacer.h"

#include <QLabel>

DescriptionPacer* DescriptionPacer::Of(QLabel* label) {
    auto* pacer = label->findChild<DescriptionPacer*>(QString(), Qt::FindDirectChildrenOnly);
    return pacer != nullptr ? pacer : new DescriptionPacer(label);
}

DescriptionPacer::DescriptionPacer(QLabel* label) : QObject(label), label_(label) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DescriptionPacer::TextChanged);
}

void DescriptionPacer::TextChanged() {
    if (label_->accessibleDescription() == label_->text()) {
        timer_.stop();
        return;
    }
    const qint64 left = since_told_.isValid() ? kInterval - since_told_.elapsed() : 0;
    if (left <= 0) {
        Tell();
    } else if (!timer_.isActive()) {
        timer_.start(static_cast<int>(left));
    }
}

void DescriptionPacer::TellNow() {
    if (label_->accessibleDescription() != label_->text()) Tell();
}

void DescriptionPacer::Tell() {
    timer_.stop();
    // The widget tells assistive technology itself that its description changed.
    label_->setAccessibleDescription(label_->text());
    since_told_.start();
}
