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
        const auto end_at = std::find_if(buffer_.begin(), buffer_.end(), IsLineEnd);
        if (end_at == buffer_.end()) {
            if (discarding_) {
                // The rest of an over-long line: nothing of it is kept.
                buffer_.clear();
                if (closed_) discarding_ = false;
                return Status::kTimeout;
            }
            if (buffer_.size() > kMaxLineLength) {
                line.assign(buffer_, 0, kKeptOfLongLine);
                buffer_.clear();
                discarding_ = !closed_;
                return Status::kTooLong;
            }
            // At the end of the input a last line without a line end still counts.
            if (buffer_.empty() || !closed_) return Status::kTimeout;
            line.swap(buffer_);
            buffer_.clear();
            return Status::kLine;
        }
        const std::size_t end = static_cast<std::size_t>(end_at - buffer_.begin());
        std::size_t next = end + 1;
        if (buffer_[end] == '\r' && next < buffer_.size() && buffer_[next] == '\n') ++next;
        if (discarding_) {
            buffer_.erase(0, next);
            discarding_ = false;
            continue;
        }
        if (end > kMaxLineLength) {
            line.assign(buffer_, 0, kKeptOfLongLine);
            buffer_.erase(0, next);
            return Status::kTooLong;
        }
        line.assign(buffer_, 0, end);
        buffer_.erase(0, next);
        // A CR LF split between two reads leaves an empty line, skipped like any other.
        if (!line.empty()) return Status::kLine;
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
        if (closed_ && buffer_.empty()) return {Status::kEnd, {}};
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
    while (!closed_ && buffer_.size() < kMaxBuffered && Fill(0)) {
    }
}

bool LineReader::HasPendingLine(std::string_view text) const {
    const std::string_view pending = buffer_;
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
