// Level 4 on a thread of its own: the answer comes back through done, progress at most every
// interval, and Stop ends a search that has no limit of its own.
#include "player/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

#include "player/strong_player.h"

namespace menrak::player {
namespace {

Request Opening() {
    Request request;
    request.position.Set(9, 9, BLACK);
    request.position.Set(10, 10, WHITE);
    request.position.Set(10, 9, BLACK);
    request.side = WHITE;
    return request;
}

TEST(WorkerTest, AnswersThroughDoneOnItsOwnThread) {
    StrongPlayer strong(1 << 20);
    Worker worker;
    Request request = Opening();
    request.limits.positions = 20000;
    std::promise<Result> answer;
    std::thread::id answered_on;
    worker.Start(strong, request, nullptr, [&](const Result& result) {
        answered_on = std::this_thread::get_id();
        answer.set_value(result);
    });
    const Result result = answer.get_future().get();
    worker.Stop();
    EXPECT_TRUE(result.has_move());
    EXPECT_NE(answered_on, std::this_thread::get_id());
}

// A search with neither time nor positions limit runs until it is stopped; its progress came
// meanwhile, never twice within the interval.
TEST(WorkerTest, StopEndsAnUnlimitedSearchAndProgressIsSpaced) {
    StrongPlayer strong(1 << 20);
    Worker worker;
    std::mutex mutex;
    std::vector<Clock::time_point> told;
    std::promise<void> told_twice;
    std::atomic<bool> done{false};
    Result answer;
    worker.Start(
        strong, Opening(),
        [&](const Progress&) {
            const std::lock_guard<std::mutex> lock(mutex);
            told.push_back(Clock::now());
            if (told.size() == 2) told_twice.set_value();
        },
        [&](const Result& result) {
            answer = result;
            done = true;
        });
    told_twice.get_future().wait();
    worker.Stop();
    EXPECT_TRUE(done);
    EXPECT_EQ(answer.reason, Reason::kStopped);
    const std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t i = 1; i < told.size(); ++i)
        EXPECT_GE(told[i] - told[i - 1], Worker::kProgressInterval - std::chrono::milliseconds(10));
}

}  // namespace
}  // namespace menrak::player
