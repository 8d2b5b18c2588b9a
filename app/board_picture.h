#pragma once

#include <QImage>
#include <QWidget>

// The board picture: a 401 x 401 image that keeps its pixels and is shown as it stands. All
// drawing of the board goes into the image; the widget only shows it and reports presses.
class TBoardPicture : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSize = 401;

    explicit TBoardPicture(QWidget* parent = nullptr);

    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }

  signals:
    // Any mouse button, at the pixel of the picture under the pointer.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};
