#pragma once

#include <QString>
#include <QTableWidget>
#include <QWidget>

// The debug window: a 19 x 19 grid of the board's cell codes, laid out like the board (column
// x - 4, row y - 4). It stays on top, has no buttons in its title bar, and is created hidden.
class TDebugForm : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kCells = 19;

    explicit TDebugForm(QWidget* parent = nullptr);

    QTableWidget* SG = nullptr;

    // The text of the grid cell in column col and row row; empty until first written.
    QString CellText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
};

// The one debug window of the program, made at start-up.
extern TDebugForm* DebugForm;
