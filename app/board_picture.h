#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// The board picture: a 401 x 401 image that keeps its pixels and is shown as it stands. All
// drawing of the board goes into the image; the widget only shows it and reports presses.
//
// It also takes the keyboard: the arrow keys move a cursor over the points (Home and End to the
// first and last column, Page Up and Page Down to the first and last row), and Space or Enter
// chooses the point under it. The cursor is drawn over the image, never into it, and only once a
// key has been used; a mouse press hides it again.
class TBoardPicture : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSize = 401;

    explicit TBoardPicture(QWidget* parent = nullptr);

    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }

    // The point under the keyboard cursor, and whether the cursor is shown.
    QPoint CursorPoint() const { return cursor_; }
    bool CursorShown() const { return cursor_shown_; }

  signals:
    // Any mouse button, at the pixel of the picture under the pointer.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // Space or Enter, at the point under the keyboard cursor.
    void PointChosen(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The widget pixels the cursor covers at point.
    static QRect CursorRect(const QPoint& point);
    void MoveCursor(const QPoint& point);

    QImage picture_;
    QPoint cursor_;
    bool cursor_shown_ = false;
};
