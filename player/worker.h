#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "player/player.h"

namespace menrak::player {

// Runs one request at a time on a thread of its own, so that whoever asked (the window's thread)
// goes on meanwhile. The request is the worker's own copy; done is called on the worker's
// thread with the result, and progress as the request's own hook, at most every
// kProgressInterval. Stop and the destructor stop a running search and wait for its thread.
class Worker {
  public:
    static constexpr auto kProgressInterval = std::chrono::milliseconds(100);

    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { Stop(); }

    // Stops what runs, then starts player on request. player must outlive the search.
    void Start(Player& player, Request request, std::function<void(const Progress&)> progress,
               std::function<void(const Result&)> done);
    // Stops the running search, if any, and waits until its thread has ended.
    void Stop();

  private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace menrak::player
