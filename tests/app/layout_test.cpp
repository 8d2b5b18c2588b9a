// The main window as it is laid out: sizes, places, fonts, colours, menu and status bar.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QSet>

#include "tests/app/main_form_fixture.h"

namespace {

TEST_F(MainFormTest, WindowHasItsCaptionAndAFixedClientArea) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Menrak(測試版)"));
    EXPECT_EQ(form->Client->size(), QSize(563, 432));
    EXPECT_EQ(form->Client->geometry().top(), form->MainMenu->geometry().bottom() + 1);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(MainFormTest, IconSetHoldsEverySizeAndThe32By32OneHas16Colours) {
    const QIcon icon = form->windowIcon();
    EXPECT_EQ(icon.availableSizes(),
              (QList<QSize>{{32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // Each desktop picks its size: the small one is the 16-colour image itself, not a scaled
    // copy of a larger one.
    const QImage small =
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(small.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            colours.insert(small.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 16);
    EXPECT_EQ(small, QImage(QStringLiteral(":/menrak/menrak-32.png"))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

TEST_F(MainFormTest, ComponentsSitAtTheirPlaces) {
    struct Place {
        QWidget* widget;
        QRect geometry;
    };
    const Place places[] = {
        {form->Image2, {4, 6, 401, 401}},    {form->Label1, {436, 16, 20, 77}},
        {form->Shape1, {200, 202, 7, 7}},    {form->Label5, {422, 344, 120, 16}},
        {form->Label4, {422, 382, 131, 16}}, {form->StatusLine, {0, 414, 563, 18}},
    };
    for (const auto& place : places) {
        EXPECT_EQ(place.widget->parentWidget(), form->Client);
        EXPECT_EQ(place.widget->geometry(), place.geometry)
            << place.widget->metaObject()->className();
    }
    EXPECT_EQ(form->Label2->pos(), QPoint(426, 328));
    EXPECT_EQ(form->Label3->pos(), QPoint(426, 363));
    EXPECT_EQ(form->Image2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(form->Shape1->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(MainFormTest, LabelsHaveTheirTextsFontsAndColours) {
    struct Look {
        QLabel* label;
        QString text;
        QString face;
        int pixel_size;
        bool bold;
        QColor colour;
    };
    const QColor red(255, 0, 0), aqua(0, 255, 255);
    const Look looks[] = {
        {form->Label1, "", "新細明體", 77, false, red},
        {form->Label2, "WinsockClient", "System", 11, true, red},
        {form->Label5, "", "System", 11, true, aqua},
        {form->Label3, "WinsockServer", "System", 11, true, red},
        {form->Label4, "", "System", 11, true, aqua},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.text.toStdString());
        EXPECT_EQ(look.label->text(), look.text);
        EXPECT_EQ(look.label->font().family(), look.face);
        EXPECT_EQ(look.label->font().pixelSize(), look.pixel_size);
        EXPECT_EQ(look.label->font().bold(), look.bold);
        EXPECT_EQ(look.label->palette().color(QPalette::WindowText), look.colour);
        EXPECT_FALSE(look.label->autoFillBackground());  // the gradient shows through
    }
    EXPECT_EQ(form->Label2->toolTip(), QStringLiteral("Connect to the server"));
}

TEST_F(MainFormTest, MissingFacesAreStoodInForAndEveryTextHasItsGlyphs) {
    const QFontInfo ming(form->Label1->font());
    EXPECT_EQ(ming.family(), QStringLiteral("AR PL UMing TW"));
    const QFontMetrics metrics(form->Label1->font());
    for (const QChar c : QStringLiteral("贏輸白棋黑和測試版"))
        EXPECT_TRUE(metrics.inFont(c)) << int(c.unicode());
    const QFontInfo system(form->Label2->font());
    EXPECT_TRUE(system.family().startsWith(QStringLiteral("DejaVu Sans")))
        << system.family().toStdString();
    EXPECT_TRUE(system.bold());
}

TEST_F(MainFormTest, MenuHasItsCaptionsAndKinds) {
    struct Item {
        QAction* action;
        const char* caption;
    };
    const Item items[] = {
        {form->Game1->menuAction(), "&Game"},
        {form->New1, "New &Single Game"},
        {form->NewNetworkGame1, "New &Network Game"},
        {form->Demo1, "&Demo"},
        {form->TakeBack1, "&Take Back"},
        {form->Hint1, "&Hint"},
        {form->Exit1, "&Exit"},
        {form->Level1->menuAction(), "&Level"},
        {form->Level11, "Level &1"},
        {form->Level21, "Level &2"},
        {form->Level31, "Level &3"},
        {form->Level41, "Level &4"},
        {form->Special1->menuAction(), "&Special"},
        {form->DebugForm1, "&Debug Form..."},
        {form->HelpMenu->menuAction(), "&Help"},
        {form->HelpContentsItem, "&Contents"},
        {form->HelpAboutItem, "&About..."},
    };
    for (const auto& item : items)
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
    EXPECT_EQ(form->MainMenu->actions(),
              (QList<QAction*>{form->Game1->menuAction(), form->Level1->menuAction(),
                               form->Special1->menuAction(), form->HelpMenu->menuAction()}));
    EXPECT_EQ(form->Game1->actions(),
              (QList<QAction*>{form->New1, form->NewNetworkGame1, form->Demo1, form->TakeBack1,
                               form->Hint1, form->Exit1}));
    EXPECT_EQ(form->New1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(form->TakeBack1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    EXPECT_TRUE(form->LevelGroup->isExclusive());
    EXPECT_EQ(form->LevelGroup->actions(),
              (QList<QAction*>{form->Level11, form->Level21, form->Level31, form->Level41}));
    EXPECT_TRUE(form->Level11->isChecked());
    EXPECT_FALSE(form->Level21->isChecked());
    EXPECT_FALSE(form->Level31->isChecked());
    EXPECT_FALSE(form->Level41->isChecked());

    EXPECT_TRUE(form->DebugForm1->isCheckable());
    EXPECT_FALSE(form->DebugForm1->isChecked());
    EXPECT_FALSE(form->DebugForm1->isEnabled());
}

TEST_F(MainFormTest, StatusBarHasSixPanelsOfTheirWidths) {
    const int lefts[] = {0, 50, 100, 150, 200, 320};
    const int widths[] = {50, 50, 50, 50, 120, 563 - 320};
    for (int i = 0; i < TStatusLine::kPanelCount; ++i) {
        EXPECT_EQ(form->StatusLine->Panel(i)->geometry(), QRect(lefts[i], 0, widths[i], 18)) << i;
        EXPECT_EQ(Panel(i), QString());
    }
}

TEST_F(MainFormTest, StartsAtLevelOneWithThePersonToMove) {
    EXPECT_EQ(form->game().SearchDepth(), 2);
    EXPECT_TRUE(form->game().CanPlay());
    EXPECT_EQ(form->game().state().NodeCount, 0);
    EXPECT_EQ(CountStones(menrak::EMPTY), 27 * 27);
}

}  // namespace
