#pragma once

#include <QLabel>
#include <QWidget>

// The status bar: six sunken panels 50, 50, 50, 50 and 120 pixels wide, the last one reaching
// from pixel 320 to the right end. No size grip.
class TStatusLine : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kPanelCount = 6;

    explicit TStatusLine(QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    QLabel* Panel(int panel) const { return panels_[panel]; }

  private:
    QLabel* panels_[kPanelCount] = {};
};
