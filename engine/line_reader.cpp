#include "engine/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "engine/protocol_text.h"

namespace menrak {

namespace {

// One read takes at most this much.
constexpr std::size_t kChunk = 4096;

// The reads allowed once the time is up: enough for a line of the longest length.
constexpr int kLateReads = static_cast<int>(LineReader::kMaxBuffered / kChunk) + 1;

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

LineReader::Status LineReader::TakeLine(std::string& line) {
    for (;;) {
        if (!discarding_) {
            // Empty lines are skipped, a run of them at once (a CR LF split between two reads
            // leaves one too).
            const std::size_t text = Pending().find_first_not_of("\r\n");
            Drop(text == std::string_view::npos ? held() : text);
        }
        const std::string_view pending = Pending();
        const std::size_t end = pending.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            if (discarding_) {
                // The rest of an over-long line: nothing of it is kept.
                Drop(pending.size());
                if (closed_) discarding_ = false;
                return Status::kTimeout;
            }
            if (pending.size() > kMaxLineLength) {
                line.assign(pending.substr(0, kKeptOfLongLine));
                Drop(pending.size());
                discarding_ = !closed_;
                return Status::kTooLong;
            }
            // At the end of the input a last line without a line end still counts.
            if (pending.empty() || !closed_) return Status::kTimeout;
            line.assign(pending);
            Drop(pending.size());
            return Status::kLine;
        }
        std::size_t next = end + 1;
        if (pending[end] == '\r' && next < pending.size() && pending[next] == '\n') ++next;
        if (discarding_) {
            Drop(next);
            discarding_ = false;
            continue;
        }
        if (end > kMaxLineLength) {
            line.assign(pending.substr(0, kKeptOfLongLine));
            Drop(next);
            return Status::kTooLong;
        }
        line.assign(pending.substr(0, end));
        Drop(next);
        return Status::kLine;
    }
}

void LineReader::Drop(std::size_t count) {
    taken_ += count;
    // The bytes handed out are removed only once they are at least half of the buffer, so that
    // each byte is moved a bounded number of times however short the lines: a flood of empty
    // lines is read in linear time.
    if (taken_ == buffer_.size()) {
        buffer_.clear();
        taken_ = 0;
    } else if (taken_ >= buffer_.size() / 2) {
        buffer_.erase(0, taken_);
        taken_ = 0;
    }
}

bool LineReader::Fill(int timeout_ms) {
    pollfd ready{fd_, POLLIN, 0};
    int count;
    do {
        count = poll(&ready, 1, timeout_ms);
    } while (count < 0 && errno == EINTR);
    if (count == 0) return false;
    if (count < 0) {
        closed_ = true;
        return true;
    }
    char chunk[kChunk];
    ssize_t got;
    do {
        got = read(fd_, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        closed_ = true;
    } else {
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

LineReader::Result LineReader::ReadLine(int timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    std::string line;
    int late_reads = 0;
    for (;;) {
        const Status status = TakeLine(line);
        if (status == Status::kLine) return {status, std::move(line)};
        if (status == Status::kTooLong) return {status, std::move(line)};
        if (closed_ && Pending().empty()) return {Status::kEnd, {}};
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            wait_ms = static_cast<int>(std::max<long long>(0, left.count()));
            // What is ready is still taken once the time is up, but only as much as the longest
            // line: bytes that make no line (empty lines, the rest of an over-long line) cannot
            // stretch the time however fast they come.
            if (wait_ms == 0 && ++late_reads > kLateReads) return {Status::kTimeout, {}};
        }
        if (!Fill(wait_ms)) return {Status::kTimeout, {}};
    }
}

void LineReader::Pump() {
    while (!closed_ && held() < kMaxBuffered && Fill(0)) {
    }
}

bool LineReader::HasPendingLine(std::string_view text) const {
    const std::string_view pending = Pending();
    std::size_t start = 0;
    bool first = true;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!IsLineEnd(pending[i])) continue;
        // The end of an over-long line that is being dropped is no line of its own.
        const bool dropped = first && discarding_;
        first = false;
        if (!dropped && EqualsIgnoringCase(Trim(pending.substr(start, i - start)), text)) {
            return true;
        }
        start = i + 1;
    }
    return false;
}

}  // namespace menrak
