#pragma once

#include <chrono>
#include <optional>

// How a move's time is shared out: the search answers by its deadline; each phase before the
// alpha-beta (the threat searches at the root) gets a share of what is left; a new iteration of
// the alpha-beta is begun only while enough time is left for it to end.

namespace menrak::strong {

class TimeManager {
  public:
    using Clock = std::chrono::steady_clock;

    // Shares of what is left of the nodes and the time when each phase starts.
    static constexpr double kRootVcfShare = 0.08;
    static constexpr double kRootVctShare = 0.25;
    static constexpr double kRefutationShare = 0.25;
    // A new iteration is not begun with less than this share of the time left: it would not end.
    static constexpr double kIterationTimeShare = 0.15;

    TimeManager() = default;
    // The clock starts now; without a deadline nothing is ever late.
    explicit TimeManager(std::optional<Clock::time_point> deadline)
        : deadline_(deadline), start_(Clock::now()) {}

    bool timed() const { return deadline_.has_value(); }
    bool Expired(Clock::time_point now) const { return deadline_ && now >= *deadline_; }

    // The deadline of a phase that may take share of the time left, none without a clock.
    std::optional<Clock::time_point> PhaseDeadline(double share) const {
        if (!deadline_) return std::nullopt;
        const Clock::time_point now = Clock::now();
        return now + std::chrono::duration_cast<Clock::duration>((*deadline_ - now) * share);
    }

    // Whether another iteration of the alpha-beta may begin.
    bool MayBeginIteration() const { return !TimeShareLeftBelow(kIterationTimeShare); }

    // Whether less than share of the time given is left.
    bool TimeShareLeftBelow(double share) const {
        if (!deadline_) return false;
        const Clock::time_point now = Clock::now();
        return (*deadline_ - now) < (*deadline_ - start_) * share;
    }

  private:
    std::optional<Clock::time_point> deadline_;
    Clock::time_point start_;
};

}  // namespace menrak::strong
