// The debug window: its frame and its 19 x 19 grid of texts.
#include "debug/debug_form.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

namespace {

TEST(DebugForm, IsASmallHiddenWindowThatStaysOnTopWithoutButtons) {
    TDebugForm form;
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("DebugForm"));
    EXPECT_EQ(form.size(), QSize(287, 284));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.pos(), QPoint(498, 141));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pixelSize(), 11);
}

TEST(DebugForm, GridHasNineteenByNineteenEmptyCellsThatCannotBeEdited) {
    TDebugForm form;
    QTableWidget* grid = form.SG;
    EXPECT_EQ(grid->geometry(), QRect(0, -2, 293, 295));
    EXPECT_EQ(grid->columnCount(), 19);
    EXPECT_EQ(grid->rowCount(), 19);
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(grid->columnWidth(i), 14);
        EXPECT_EQ(grid->rowHeight(i), 14);
    }
    for (int col = 0; col < 19; ++col) {
        for (int row = 0; row < 19; ++row)
            ASSERT_EQ(form.CellText(col, row), QString());
    }
}

TEST(DebugForm, CellsKeepTheirTextsByColumnAndRow) {
    TDebugForm form;
    form.SetCellText(0, 18, QStringLiteral("1"));
    form.SetCellText(18, 0, QStringLiteral("2"));
    EXPECT_EQ(form.CellText(0, 18), QStringLiteral("1"));
    EXPECT_EQ(form.CellText(18, 0), QStringLiteral("2"));
    EXPECT_EQ(form.SG->item(18, 0)->text(), QStringLiteral("1"));  // row 18, column 0
    EXPECT_EQ(form.CellText(18, 18), QString());
    // Shown, the grid draws its texts: dark pixels in a written cell, none in an empty one.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    auto ink = [&](int col, int row) {
        const QRect cell = form.SG->visualItemRect(form.SG->item(row, col))
                               .translated(form.SG->viewport()->mapTo(&form, QPoint(0, 0)))
                               .adjusted(2, 2, -2, -2);
        int dark = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                dark += qGray(shown.pixel(x, y)) < 100;
        }
        return dark;
    };
    EXPECT_GT(ink(0, 18), 3);
    EXPECT_GT(ink(18, 0), 3);
    EXPECT_EQ(ink(18, 18), 0);
    EXPECT_EQ(ink(9, 9), 0);
}

}  // namespace
