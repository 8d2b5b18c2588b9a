/*
 * Builds a fixed-size tool window around one read-only table and gives access to its text by board
 * column and row. The constructor must fill the table before either accessor is used.
 */
#include "debug/debug_form.h"

#include <QHeaderView>

TDebugForm* DebugForm = nullptr;

namespace {

constexpr int kCellSize = 14;

}  // namespace

TDebugForm::TDebugForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("DebugForm"));
    setFixedSize(287, 284);
    move(498, 141);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    // The grid takes 19 x 14 = 266 pixels each way. The table is larger than the window, so the
    // window clips its right and bottom edges.
    SG = new QTableWidget(kCells, kCells, this);
    SG->setGeometry(0, -2, 293, 295);
    SG->horizontalHeader()->hide();
    SG->verticalHeader()->hide();
    for (QHeaderView* header : {SG->horizontalHeader(), SG->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(kCellSize);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    SG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG->setSelectionMode(QAbstractItemView::NoSelection);
    SG->setFocusPolicy(Qt::NoFocus);
    // QTableWidget returns null for a cell without an item, and both accessors use the item
    // unchecked.
    for (int col = 0; col < kCells; ++col) {
        for (int row = 0; row < kCells; ++row) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            SG->setItem(row, col, item);
        }
    }
}

// Callers pass the column first, Qt takes the row first; both must lie in 0..18.
QString TDebugForm::CellText(int col, int row) const {
    return SG->item(row, col)->text();
}

void TDebugForm::SetCellText(int col, int row, const QString& text) {
    SG->item(row, col)->setText(text);
}
