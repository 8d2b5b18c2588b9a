// Help > Contents and Help > About.
#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include "app/about_box.h"
#include "app/help_viewer.h"
#include "tests/app/main_form_fixture.h"

namespace {

THelpViewer* OpenViewer(TMainForm& form) {
    form.HelpContentsItem->trigger();
    return form.findChild<THelpViewer*>();
}

TEST_F(MainFormTest, HelpOpensTheHelpFileBesideTheProgramAtItsContents) {
    ASSERT_FALSE(FindHelpFile(QStringLiteral("Tarvo.hlp")).isEmpty());
    THelpViewer* viewer = OpenViewer(*form);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const QString text = viewer->Browser->toPlainText();
    for (const char* topic :
         {"Contents", "How to play", "Levels", "The demo", "The connection dialog"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("白棋贏")));
    // Opening it again reuses the one viewer.
    EXPECT_EQ(OpenViewer(*form), viewer);
    EXPECT_EQ(form->findChildren<THelpViewer*>().size(), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainFormTest, MissingHelpFileIsReportedByTheViewer) {
    EXPECT_EQ(FindHelpFile(QStringLiteral("NoSuch.hlp")), QString());
    THelpViewer viewer;
    viewer.ShowContents(QStringLiteral("NoSuch.hlp"));
    EXPECT_TRUE(viewer.Browser->toPlainText().contains(
        QStringLiteral("The help file \"NoSuch.hlp\" cannot be found")));
    EXPECT_TRUE(messages.empty());
    // The program goes on.
    PressPoint(13, 13);
    EXPECT_EQ(CountStones(menrak::WHITE), 1);
}

TEST_F(MainFormTest, AboutIsAModalBoxWithTheVersionLine) {
    QString text;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        modal = box->isModal();
        EXPECT_EQ(box->parentWidget(), form.get());
        text = box->findChild<QLabel*>(QStringLiteral("AboutText"))->text();
        box->accept();
    });
    form->HelpAboutItem->trigger();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\nMenrak(V1.2)\n"))) << text.toStdString();
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines[2].isEmpty());
}

TEST_F(MainFormTest, ExitClosesTheWindowWithoutAQuestion) {
    form->Exit1->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
