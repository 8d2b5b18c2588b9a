#pragma once

#include <string>
#include <string_view>

namespace menrak {

// Reads lines from a pipe or terminal without ever blocking longer than asked. The brain reads
// its commands through one (so that it can notice END while it thinks) and the referee reads
// each engine's answers through one (so that an engine that hangs loses on time).
//
// A line ends at LF, CR or CR LF; empty lines are skipped. A line longer than kMaxLineLength is
// cut there and handed out in pieces, so garbage without line ends cannot exhaust memory.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}

    enum class Status { kLine, kTimeout, kEnd };

    struct Result {
        Status status;
        std::string line;  // set when status is kLine
    };

    // The next line, waiting at most timeout_ms milliseconds (a negative timeout waits for ever).
    // kEnd: the other side closed the pipe (or reading failed) and no line is left.
    Result ReadLine(int timeout_ms);

    // Takes in whatever is ready to read now, without waiting.
    void Pump();

    // Whether the next line, already read in full but not yet handed out, equals text once the
    // spaces around it are removed, letters compared without regard to case.
    bool NextLineIs(std::string_view text) const;

    static constexpr std::size_t kMaxLineLength = 64 * 1024;

  private:
    // Moves the first complete line of the buffer into line; false when there is none.
    bool TakeLine(std::string& line);
    // One read of what is ready, waiting at most timeout_ms; false on timeout.
    bool Fill(int timeout_ms);

    int fd_;
    std::string buffer_;
    bool closed_ = false;
};

// Writes line and a line end to fd, all of it, at once: the other side waits for it. False when
// the other side has gone away.
bool WriteLine(int fd, const std::string& line);

}  // namespace menrak
