#pragma once

#include <string>
#include <string_view>

namespace menrak {

// Reads lines from a pipe or terminal without ever blocking longer than asked. The brain reads
// its commands through one (so that it can notice END while it thinks) and the referee reads
// each engine's answers through one (so that an engine that hangs loses on time).
//
// A line ends at LF, CR or CR LF; empty lines are skipped. A line longer than kMaxLineLength is
// dropped as a whole, up to its line end, and reported once as kTooLong with its first
// kKeptOfLongLine bytes (enough to tell its first word), so that garbage without line ends can
// neither exhaust memory nor pass for several lines.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}

    enum class Status { kLine, kTooLong, kTimeout, kEnd };

    struct Result {
        Status status;
        std::string line;  // kLine: the line; kTooLong: its beginning
    };

    // The next line, waiting at most timeout_ms milliseconds (a negative timeout waits for ever),
    // however fast bytes that make no line keep coming.
    // kEnd: the other side closed the pipe (or reading failed) and no line is left.
    Result ReadLine(int timeout_ms);

    // Takes in what is ready to read now, without waiting, as long as less than kMaxBuffered
    // bytes are held (one read may pass it): beyond that the rest stays in the pipe until lines
    // are read.
    void Pump();

    // Whether one of the complete lines read in but not yet handed out equals text once the
    // spaces around it are removed, letters compared without regard to case.
    bool HasPendingLine(std::string_view text) const;

    // The other side has closed the pipe: nothing more will come (lines read in may be left).
    bool closed() const { return closed_; }

    // The bytes read in and not yet handed out.
    std::size_t held() const { return buffer_.size() - taken_; }

    static constexpr std::size_t kMaxLineLength = 64 * 1024;
    static constexpr std::size_t kMaxBuffered = 2 * kMaxLineLength;
    static constexpr std::size_t kKeptOfLongLine = 64;

  private:
    // Moves the first complete line of the buffer into line, or drops an over-long one; kTimeout
    // when more input is needed.
    Status TakeLine(std::string& line);
    // One read of what is ready, waiting at most timeout_ms; false on timeout.
    bool Fill(int timeout_ms);
    // The bytes read in and not yet handed out, and handing out the first count of them.
    std::string_view Pending() const { return std::string_view(buffer_).substr(taken_); }
    void Drop(std::size_t count);

    int fd_;
    std::string buffer_;
    // The bytes at the start of buffer_ that have been handed out.
    std::size_t taken_ = 0;
    bool closed_ = false;
    // The start of buffer_ belongs to an over-long line, already reported, up to its line end.
    bool discarding_ = false;
};

}  // namespace menrak
