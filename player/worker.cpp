/*
 * Runs a player's search on a background thread, passing on its progress at a limited rate, and
 * ends it by raising a shared flag and joining.
 */
#include "player/worker.h"

#include <utility>

namespace menrak::player {

void Worker::Start(Player& player, Request request, std::function<void(const Progress&)> progress,
                   std::function<void(const Result&)> done) {
    Stop();
    // Cleared only after the old thread is joined, or the old search could miss its stop.
    stop_.store(false);
    request.stop = &stop_;
    thread_ = std::thread([&player, request = std::move(request), progress = std::move(progress),
                           done = std::move(done)]() mutable {
        Clock::time_point next_report = Clock::now();
        if (progress) {
            request.progress = [&](const Progress& now) {
                const Clock::time_point time = Clock::now();
                if (time >= next_report) {
                    next_report = time + kProgressInterval;
                    progress(now);
                }
                return true;
            };
        }
        const Result result = player.Play(request);
        if (done) done(result);
    });
}

void Worker::Stop() {
    // A thread that has finished is still joinable and must be joined before Start assigns a new
    // one, or std::terminate is called.
    if (!thread_.joinable()) return;
    stop_.store(true);
    thread_.join();
}

}  // namespace menrak::player
