#include "app/board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "app/board_picture.h"
#include "ui/drawing.h"

namespace {

// The point under the cursor. It has no object of its own: it is the board's, and reads the
// board each time it is asked.
class CursorPointAccessible : public QAccessibleInterface {
  public:
    explicit CursorPointAccessible(TBoardPicture* board) : board_(board) {}

    bool isValid() const override { return !board_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return board_ ? QAccessible::queryAccessibleInterface(board_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!board_ || t != QAccessible::Name) return QString();
        return board_->DescribePoint(board_->CursorPoint());
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!board_) return QRect();
        const QPoint point = board_->CursorPoint();
        const QPoint centre(PixelOfPoint(point.x()), PixelOfPoint(point.y()));
        return QRect(board_->mapToGlobal(centre) - QPoint(10, 10), QSize(21, 21));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = board_ && board_->hasFocus();
        state.invisible = !board_ || !board_->isVisible();
        return state;
    }

  private:
    QPointer<TBoardPicture> board_;
};

// The board: a widget like any other, with the cursor's point as its one child.
class BoardAccessible : public QAccessibleWidget {
  public:
    explicit BoardAccessible(TBoardPicture* board)
        : QAccessibleWidget(board, QAccessible::Canvas),
          point_id_(QAccessible::registerAccessibleInterface(new CursorPointAccessible(board))) {}
    ~BoardAccessible() override { QAccessible::deleteAccessibleInterface(point_id_); }

    QAccessibleInterface* Point() const { return QAccessible::accessibleInterface(point_id_); }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? Point() : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == Point() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return Point()->rect().contains(x, y) ? Point() : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return widget()->hasFocus() ? Point() : nullptr;
    }

  private:
    const QAccessible::Id point_id_;
};

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("TBoardPicture")) return nullptr;
    auto* board = qobject_cast<TBoardPicture*>(object);
    return board != nullptr ? new BoardAccessible(board) : nullptr;
}

}  // namespace

void InstallBoardAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* CursorPointInterface(TBoardPicture* board) {
    auto* interface = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(board));
    return interface != nullptr ? interface->Point() : nullptr;
}
