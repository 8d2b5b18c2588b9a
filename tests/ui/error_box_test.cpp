// The application's error box: what escapes an event handler is shown, and the program goes on.
#include "ui/error_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "ui/application.h"

namespace {

struct Shown {
    QString caption, text;
    QMessageBox::Icon icon;
};

class ErrorBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = SetMessageSink(
            [this](const QString& caption, const QString& text, QMessageBox::Icon icon) {
                shown.push_back({caption, text, icon});
            });
    }
    void TearDown() override { SetMessageSink(previous_); }

    std::vector<Shown> shown;

  private:
    MessageSink previous_;
};

TEST(ErrorBoxText, AddsAFullStopAfterACharacterThatSortsAfterIt) {
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        {"abc", "abc."},
        {"'12a' is not a valid integer value", "'12a' is not a valid integer value."},
        {"done.", "done."},
        {"what!", "what!"},
        {"(x)", "(x)"},
        {"a-", "a-"},
        {"port 0", "port 0."},
        {"/", "/."},
        {"", ""},
        {"錯誤", "錯誤."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.text))
            << c.message;
    }
}

// Throws from its event handler, as a handler with a bad input would.
class ThrowingObject : public QObject {
  public:
    int events = 0;

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++events;
        throw std::runtime_error("boom");
    }
};

TEST_F(ErrorBoxTest, ErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn) {
    ThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Menrak"));
    EXPECT_EQ(shown[0].text, QStringLiteral("boom."));
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);

    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(object.events, 2);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ErrorBoxTest, FailingClickHandlerShowsItsErrorAndTheButtonStillWorks) {
    QPushButton button(QStringLiteral("OK"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, CatchToErrorBox([&] {
        ++clicks;
        throw std::invalid_argument("'abc' is not a valid integer value");
    }));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Menrak"));
    EXPECT_EQ(shown[0].text, QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(button.isDown());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ErrorBoxTest, ErrorFromATimerInsideProcessEventsLeavesTheCallerRunning) {
    QTimer::singleShot(0, [] { throw std::runtime_error("inner"); });
    int rounds = 0;
    for (; rounds < 100; ++rounds)
        QCoreApplication::processEvents();
    EXPECT_EQ(rounds, 100);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("inner."));
}

TEST(MessageBox, WithoutASinkTheRealBoxIsShown) {
    const MessageSink previous = SetMessageSink({});
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    ShowMessage(QStringLiteral("An Error Occurs!"), QStringLiteral("text"), QMessageBox::NoIcon);
    EXPECT_EQ(title, QStringLiteral("An Error Occurs!"));
    EXPECT_EQ(text, QStringLiteral("text"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    SetMessageSink(previous);
}

}  // namespace

// These tests need the program's own application object, which catches what handlers throw.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Menrak"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
