#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "strong/time_manager.h"

// What a search may spend, counted in nodes (every position it looks at, threat search included)
// and, when a clock is given, in time: a node limit that makes a result reproducible, a deadline,
// and an outside check (waiting input, a stop set by another thread) asked every kCheckInterval
// nodes. A phase of the search (the threat search at the root) may be given a smaller share of
// both.

namespace menrak::strong {

class SearchBudget {
  public:
    using Clock = TimeManager::Clock;
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
    static constexpr int kCheckInterval = 64;

    SearchBudget() = default;
    // should_stop, when given, must outlive the budget.
    SearchBudget(std::int64_t node_limit, std::optional<Clock::time_point> deadline,
                 const std::function<bool()>* should_stop)
        : node_limit_(node_limit), time_(deadline), should_stop_(should_stop) {}

    // Counts one node; true when the whole search must stop now. Once true it stays true.
    bool Spend() {
        if (stopped_) return true;
        ++nodes_;
        if (nodes_ >= node_limit_) {
            stopped_ = true;
        } else if (nodes_ % kCheckInterval == 0) {
            const Clock::time_point now = Clock::now();
            if (time_.Expired(now) || (should_stop_ && *should_stop_ && (*should_stop_)()))
                stopped_ = true;
            phase_late_ = phase_deadline_ && now >= *phase_deadline_;
        }
        return stopped_;
    }

    // Starts a phase that may take share (0..1] of what is left of the nodes and of the time.
    void StartPhase(double share) {
        phase_late_ = false;
        const std::int64_t left = node_limit_ - nodes_;
        phase_end_nodes_ =
            node_limit_ == kNoLimit ? kNoLimit : nodes_ + static_cast<std::int64_t>(left * share);
        phase_deadline_ = time_.PhaseDeadline(share);
    }
    // Whether the current phase (or the whole search) has spent its share.
    bool PhaseOver() const { return stopped_ || nodes_ >= phase_end_nodes_ || phase_late_; }

    bool stopped() const { return stopped_; }
    std::int64_t nodes() const { return nodes_; }
    std::int64_t node_limit() const { return node_limit_; }
    const TimeManager& time() const { return time_; }

  private:
    std::int64_t nodes_ = 0;
    std::int64_t node_limit_ = kNoLimit;
    TimeManager time_;
    const std::function<bool()>* should_stop_ = nullptr;
    bool stopped_ = false;
    std::int64_t phase_end_nodes_ = kNoLimit;
    std::optional<Clock::time_point> phase_deadline_;
    bool phase_late_ = false;
};

}  // namespace menrak::strong
