#include "engine/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "engine/protocol_text.h"

namespace menrak {

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

bool LineReader::TakeLine(std::string& line) {
    for (;;) {
        std::size_t end = 0;
        while (end < buffer_.size() && !IsLineEnd(buffer_[end]))
            ++end;
        std::size_t next = end + 1;
        if (end == buffer_.size()) {
            // No line end yet: a full-length piece still counts as a line, and at the end of the
            // input so does whatever is left.
            if (buffer_.empty() || (buffer_.size() < kMaxLineLength && !closed_)) return false;
            end = std::min(buffer_.size(), kMaxLineLength);
            next = end;
        } else if (buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n') {
            next = end + 2;
        }
        line.assign(buffer_, 0, end);
        buffer_.erase(0, next);
        // A CR LF split between two reads leaves an empty line, skipped like any other.
        if (!line.empty()) return true;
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
    char chunk[4096];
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
    for (;;) {
        if (TakeLine(line)) return {Status::kLine, std::move(line)};
        if (closed_) return {Status::kEnd, {}};
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            wait_ms = static_cast<int>(std::max<long long>(0, left.count()));
        }
        if (!Fill(wait_ms)) return {Status::kTimeout, {}};
    }
}

void LineReader::Pump() {
    // A few reads at most: a writer that never pauses must not keep the caller here.
    for (int reads = 0; reads < 16 && !closed_ && Fill(0); ++reads) {
    }
}

bool LineReader::NextLineIs(std::string_view text) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        if (!IsLineEnd(buffer_[i])) continue;
        const std::string_view line = Trim(std::string_view(buffer_).substr(start, i - start));
        if (!line.empty()) return EqualsIgnoringCase(line, text);
        start = i + 1;
    }
    return false;
}

bool WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace menrak
