#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "board/board.h"
#include "debug/debug_form.h"
#include "ui/drawing.h"
#include "ui/error_box.h"
#include "ui/fonts.h"

// A shown main window with its debug window, as start-up makes them, seeded with 1, and with no
// pause between the demo's stones. Message boxes are collected instead of shown.
class MainFormTest : public ::testing::Test {
  protected:
    struct Message {
        QString caption, text;
        QMessageBox::Icon icon;
    };

    void SetUp() override {
        static const bool fonts = [] {
            InstallFontSubstitutes();
            return true;
        }();
        (void)fonts;
        QCoreApplication::setApplicationName(QStringLiteral("Menrak"));
        previous_sink_ = SetMessageSink(
            [this](const QString& caption, const QString& text, QMessageBox::Icon icon) {
                messages.push_back({caption, text, icon});
            });
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        debug = std::make_unique<TDebugForm>();
        DebugForm = debug.get();
        form->game().state().random.SeedRandom(1);
        // Demos run as fast as the search goes, unless a test asks for the pause.
        form->SetDemoStonePause(0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override {
        DebugForm = nullptr;
        MainForm = nullptr;
        debug.reset();
        form.reset();
        SetMessageSink(previous_sink_);
    }

    // A press of button on the board picture at picture pixel (px, py).
    void PressPixel(int px, int py, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(form->Image2, button, modifiers, QPoint(px, py));
    }
    void PressPoint(int x, int y) { PressPixel(20 * x - 60, 20 * y - 60); }

    const menrak::BoardGrid& Board() const { return form->Board(); }
    const QImage& Picture() const { return form->Image2->Picture(); }
    QString Panel(int i) const { return form->StatusLine->PanelText(i); }

    // The picture shows exactly the board's stones: the pixel three right of and three below
    // each point's centre is black, white or grey as the point holds black, white or nothing.
    ::testing::AssertionResult PictureMatchesBoard() const {
        for (int x = menrak::kFirstPoint; x <= menrak::kLastPoint; ++x) {
            for (int y = menrak::kFirstPoint; y <= menrak::kLastPoint; ++y) {
                const QRgb pixel = Picture().pixel(20 * x - 57, 20 * y - 57);
                const int cell = Board()[x][y];
                const QRgb expected = cell == menrak::BLACK   ? qRgb(0, 0, 0)
                                      : cell == menrak::WHITE ? qRgb(255, 255, 255)
                                                              : qRgb(128, 128, 128);
                if (pixel != expected) {
                    return ::testing::AssertionFailure()
                           << "point " << x << "," << y << " holds " << cell;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Every cell holds one of the three codes and the margin is empty.
    ::testing::AssertionResult BoardIsSound() const {
        for (int x = 0; x < menrak::kGridSize; ++x) {
            for (int y = 0; y < menrak::kGridSize; ++y) {
                const int cell = Board()[x][y];
                const bool stone = cell == menrak::BLACK || cell == menrak::WHITE;
                if (!stone && cell != menrak::EMPTY) {
                    return ::testing::AssertionFailure()
                           << "cell " << x << "," << y << " = " << cell;
                }
                if (stone && !menrak::IsPlayable(x, y)) {
                    return ::testing::AssertionFailure() << "stone on margin " << x << "," << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    int CountStones(int side) const {
        int count = 0;
        for (int x = 0; x < menrak::kGridSize; ++x) {
            for (int y = 0; y < menrak::kGridSize; ++y)
                count += Board()[x][y] == side;
        }
        return count;
    }

    // The first EMPTY point in scan order: column by column from the top left corner.
    std::pair<int, int> FirstFreePoint() const {
        int x = menrak::kFirstPoint, y = menrak::kFirstPoint;
        while (Board()[x][y] != menrak::EMPTY) {
            if (++y > menrak::kLastPoint) y = menrak::kFirstPoint, ++x;
        }
        return {x, y};
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TDebugForm> debug;
    std::vector<Message> messages;

  private:
    MessageSink previous_sink_;
};
