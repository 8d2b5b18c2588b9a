// The main window on a screen of 1280 x 800 at scale 2, where it is taller than the screen: its
// title bar and menu stay on the screen. The program runs on the offscreen platform given that
// screen, whose windows have a frame of a few pixels around the client area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/main_form.h"
#include "ui/fonts.h"

namespace {

TEST(SmallScreen, TheMainWindowIsCentredAcrossWithItsTitleBarOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(640, 400)) << "the screen's size in scaled pixels";
    TMainForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect frame = form.frameGeometry();
    ASSERT_GT(frame.height(), area.height());
    ASSERT_LT(frame.top(), form.geometry().top()) << "the platform frames its windows";
    EXPECT_EQ(frame.top(), area.top());
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    // The menu bar is on the screen, below the frame's top edge.
    EXPECT_TRUE(area.contains(form.MainMenu->mapToGlobal(QPoint(0, 0))));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" MENRAK_SMALL_SCREEN_CONFIG);
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
