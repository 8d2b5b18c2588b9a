#pragma once

#include <QWidget>

// The last-move marker: a 7 x 7 square, a one-pixel black outline around a lime inside. It takes
// no mouse input, so a press on it reaches the board picture beneath.
class TMarkerShape : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSize = 7;

    explicit TMarkerShape(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
