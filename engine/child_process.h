#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/line_reader.h"

namespace menrak {

// An engine run by the referee: a shell command or a program in a process group of its own, its
// standard input and output connected to us through pipes (standard error is left as ours).
// Whatever the engine does, Stop() ends it: the engine and its whole group are killed and the
// engine reaped, and no write to it waits longer than it is allowed to. What left the group is
// ended by EndDescendants().
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(0); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs command with /bin/sh -c. On a fault (no pipe, no process, one already running) says
    // why in error.
    bool Start(const std::string& command, std::string& error);

    // Runs the program at the path arguments[0] with these arguments, no shell between: nothing
    // in them is interpreted. A program that cannot be run is a fault too ("cannot run ...").
    bool Start(const std::vector<std::string>& arguments, std::string& error);

    enum class Sent { kWritten, kClosed, kTimeout };

    // Sends one line, waiting at most timeout_ms (a negative timeout waits for ever) while the
    // engine's input is full: kClosed when the engine no longer reads its input, kTimeout when
    // it did not take the line in time (part of it may have been written).
    Sent Send(const std::string& line, int timeout_ms);

    // Sends one line, waiting as long as it takes; false when the engine no longer reads.
    bool WriteLine(const std::string& line) { return Send(line, -1) == Sent::kWritten; }

    // The next line the engine writes, waiting at most timeout_ms (see LineReader).
    LineReader::Result ReadLine(int timeout_ms);

    // Closes the engine's input, waits up to grace_ms for it to exit, then kills it and its
    // process group and reaps it. Says how it ended by itself ("exit status 0", "killed by
    // signal 11 (Segmentation fault)"), "still running, so killed" when it had not ended by then,
    // or "no exit status (...)" when that could not be learnt. Stopping a stopped process gives
    // the same text again.
    std::string Stop(int grace_ms);

    bool running() const { return pid_ > 0; }

    // Whether the engine has ended by itself, though it is not reaped yet: what it started may
    // still hold its pipes open.
    bool exited() const;

  private:
    // Starts the program of argv (a null-terminated vector) with its pipes.
    bool Run(const char* path, char* const* argv, std::string& error);

    // Waits up to grace_ms for the process to exit, without reaping it; true when it has.
    bool WaitForExit(int grace_ms);

    pid_t pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    std::optional<LineReader> reader_;
    std::string ending_;
};

}  // namespace menrak
