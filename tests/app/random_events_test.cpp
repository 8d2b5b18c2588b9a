// Presses, menu commands and level changes fired at random moments while the computer moves and
// the demo runs. After every one the board must be sound and the picture must show it exactly.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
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
    int events_during_tasks = 0;
    int failures = 0;
    int most_stones = 0;
    int commands_during_tasks = 0;
    auto check = [&](const char* after) {
        most_stones = std::max(most_stones, 27 * 27 - CountStones(menrak::EMPTY));
        const auto sound = BoardIsSound();
        const auto matches = PictureMatchesBoard();
        if (!sound || !matches) {
            ++failures;
            ADD_FAILURE() << "after " << after << " (event " << events << "): " << sound.message()
                          << matches.message();
        }
    };
    // One random event: mostly presses and level changes; now and then a command, which stops
    // the running task, so that tasks mostly run on long enough for games to grow.
    auto fire = [&] {
        ++events;
        ++events_during_tasks;
        const int kind = pick(0, 199);
        if (kind < 1) {
            QAction* commands[] = {form->New1, form->NewNetworkGame1, form->Demo1};
            QAction* command = commands[pick(0, 2)];
            ++commands_during_tasks;
            command->trigger();
            check(command == form->Demo1 ? "Demo" : "a new game");
        } else if (kind < 120) {
            PressPixel(pick(0, 400), pick(0, 400), buttons[pick(0, 2)]);
            check("a press");
        } else {
            // Level 2 searches at depth 3: allowed, but rarely, to keep the run short.
            (chance(10) ? form->Level21 : form->Level11)->trigger();
            check("a level");
        }
    };

    QTimer ticker;
    ticker.setInterval(0);
    bool firing = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Only the events that reach a running task; one at a time.
        if (firing || !form->game().TaskRunning() || !chance(10)) return;
        firing = true;
        fire();
        firing = false;
    });
    ticker.start();

    int round = 0;
    for (; events < 2000 && failures < 5; ++round) {
        // Each task starts at Level 1; a Level 2 fired inside it lasts until the next Level 1.
        form->Level11->trigger();
        if (menrak::HasFive(Board(), menrak::BLACK) || menrak::HasFive(Board(), menrak::WHITE) ||
            chance(40)) {
            form->New1->trigger();
        }
        if (chance(8)) {
            form->Demo1->trigger();
        } else {
            PressPixel(pick(10, 389), pick(10, 389), buttons[pick(0, 2)]);
        }
        ++events;
        check("a task");
        QCoreApplication::processEvents();
    }
    ticker.stop();
    RecordProperty("rounds", round);
    RecordProperty("events_during_tasks", events_during_tasks);
    EXPECT_EQ(failures, 0);
    // Most events reached a running task, rather than the board between tasks.
    EXPECT_GT(events_during_tasks, events / 2);
    EXPECT_GE(most_stones, 30);  // games grew between the interruptions
    EXPECT_GE(commands_during_tasks, 5);
}

}  // namespace
