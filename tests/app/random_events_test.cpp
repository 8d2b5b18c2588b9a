// Presses, menu commands and level changes fired at random moments while the computer moves and
// the demo runs. After every one the board must be sound and the picture must show it exactly.
#include <gtest/gtest.h>

#include <QTimer>
#include <random>

#include "board/five.h"
#include "tests/app/main_form_fixture.h"

namespace {

TEST_F(MainFormTest, RandomEventsDuringTasksNeverCorruptBoardOrPicture) {
    std::mt19937 random(20261216);
    auto chance = [&](int in) {
        return std::uniform_int_distribution<int>(0, in - 1)(random) == 0;
    };
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

    int events = 0;
    int failures = 0;
    auto check = [&](const char* after) {
        const auto sound = BoardIsSound();
        const auto matches = PictureMatchesBoard();
        if (!sound || !matches) {
            ++failures;
            ADD_FAILURE() << "after " << after << " (event " << events << "): " << sound.message()
                          << matches.message();
        }
    };
    // One random event: a press anywhere on the picture, a command or a level.
    auto fire = [&] {
        ++events;
        switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:
                PressPixel(pick(0, 400), pick(0, 400), buttons[pick(0, 2)]);
                check("a press");
                break;
            case 4:
                form->New1->trigger();
                check("New Single Game");
                break;
            case 5:
                form->NewNetworkGame1->trigger();
                check("New Network Game");
                break;
            case 6:
                form->Demo1->trigger();
                check("Demo");
                break;
            case 7:
            case 8:
                form->Level11->trigger();
                check("Level 1");
                break;
            default:
                // Level 2 searches at depth 3: allowed, but rarely, to keep the run short.
                if (chance(4)) form->Level21->trigger();
                check("Level 2");
                break;
        }
    };

    QTimer ticker;
    ticker.setInterval(0);
    bool firing = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Only the events that reach a running task; one at a time.
        if (firing || !form->game().TaskRunning() || !chance(60)) return;
        firing = true;
        fire();
        firing = false;
    });
    ticker.start();

    int round = 0;
    for (; events < 2000 && failures < 5; ++round) {
        if (menrak::HasFive(Board(), menrak::BLACK) || menrak::HasFive(Board(), menrak::WHITE) ||
            chance(8)) {
            form->New1->trigger();
        }
        if (chance(5)) {
            form->Demo1->trigger();
        } else {
            PressPixel(pick(10, 389), pick(10, 389), buttons[pick(0, 2)]);
        }
        ++events;
        check("a task");
        if (chance(3)) form->Level11->trigger();
        QCoreApplication::processEvents();
        ASSERT_LT(round, 100000);
    }
    ticker.stop();
    RecordProperty("rounds", round);
    EXPECT_EQ(failures, 0);
    EXPECT_GE(events, 2000);
}

}  // namespace
