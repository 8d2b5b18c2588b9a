#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <vector>

// The board picture: a 401 x 401 image that keeps its pixels and is shown as it stands. All
// drawing of the board goes through DrawEmptyBoard and DrawStone; the widget shows the picture
// and reports presses.
//
// On a screen with a device pixel ratio above 1 it shows a copy drawn at the screen's resolution
// instead, so that the board is as sharp as the text. That copy is drawn from the same calls,
// which are kept since the last empty board so that a copy for another ratio can be drawn anew.
//
// It also takes the keyboard: the arrow keys move a cursor over the points (Home and End to the
// first and last column, Page Up and Page Down to the first and last row), and Space or Enter
// chooses the point under it. The cursor is drawn over the image, never into it, and only once a
// key has been used; a mouse press hides it again. Assistive technology finds the point under the
// cursor as the board's focused child (board_accessible.h).
class TBoardPicture : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSize = 401;

    explicit TBoardPicture(QWidget* parent = nullptr);

    // The picture in the board's own pixels, device pixel ratio 1.
    const QImage& Picture() const { return picture_; }

    // Grey everywhere, the grid and the star points (ui/drawing.h).
    void DrawEmptyBoard();
    // A disk on point (x, y) (ui/drawing.h). Repaints what it covers.
    void DrawStone(int x, int y, int radius, int side);

    // The picture drawn anew at a device pixel ratio; at 1 it equals Picture().
    QImage PictureAt(qreal ratio) const;

    // The point under the keyboard cursor, and whether the cursor is shown.
    QPoint CursorPoint() const { return cursor_; }
    bool CursorShown() const { return cursor_shown_; }
    // Shows the keyboard cursor on point (x, y): where the hint points.
    void ShowCursorAt(int x, int y) { MoveCursor(QPoint(x, y)); }

    // A point and the stone drawn on it, in words: "10,10 empty", "10,10 black", "10,10 white",
    // columns and rows counted 1 to 19 from the top left.
    QString DescribePoint(const QPoint& point) const;

  signals:
    // Any mouse button, at the pixel of the picture under the pointer.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // Space or Enter, at the point under the keyboard cursor.
    void PointChosen(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    struct Stone {
        int x, y, radius, side;
    };

    // The widget pixels the cursor covers at point.
    static QRect CursorRect(const QPoint& point);
    void MoveCursor(const QPoint& point);
    // Tells assistive technology what the point under the cursor holds now.
    void AnnounceCursorPoint(bool focus);

    QImage picture_;
    // The copy at the ratio of the screen last painted on, when that ratio is above 1.
    QImage sharp_;
    // What was drawn since the picture was made: whether an empty board, then the stones, in
    // order.
    bool board_drawn_ = false;
    std::vector<Stone> stones_;
    QPoint cursor_;
    bool cursor_shown_ = false;
};
