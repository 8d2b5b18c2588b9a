#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QLabel;

// Keeps a label's accessible description following its text, at most ten changes a second. A
// label that is set hundreds of times a second (the search's progress) would otherwise flood
// assistive technology with news it cannot read out in time. A change is told at once when the
// last one was told long enough ago; otherwise the text shown when the interval is up is told
// then. A text that comes back to the one last told is no news.
class DescriptionPacer : public QObject {
    Q_OBJECT

  public:
    // The shortest time between two changes told, in milliseconds.
    static constexpr int kInterval = 100;

    // The pacer of label, made on first use; the label owns it.
    static DescriptionPacer* Of(QLabel* label);

    // The label's text has changed.
    void TextChanged();
    // Tells the text shown now at once, however recently the last change was told.
    void TellNow();

  private:
    explicit DescriptionPacer(QLabel* label);
    void Tell();

    QLabel* const label_;
    QTimer timer_;
    // Since the last change was told; invalid before the first.
    QElapsedTimer since_told_;
};
