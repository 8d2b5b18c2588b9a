#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "engine/line_reader.h"

namespace menrak {

// An engine run by the referee: a shell command in a process group of its own, its standard
// input and output connected to us through pipes (standard error is left as ours). Whatever the
// engine does, Stop() leaves nothing behind: the whole group is killed and the child reaped.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(0); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs command with /bin/sh -c. On a fault (no pipe, no process, one already running) says
    // why in error.
    bool Start(const std::string& command, std::string& error);

    // Sends one line; false when the engine no longer reads its input.
    bool WriteLine(const std::string& line);

    // The next line the engine writes, waiting at most timeout_ms (see LineReader).
    LineReader::Result ReadLine(int timeout_ms);

    // Closes the engine's input, waits up to grace_ms for it to exit, then kills its process
    // group and reaps it. Says how it ended: "exit status 0", "killed by signal 9 (Killed)", or
    // "no exit status (...)" when it could not be learnt. Stopping a stopped process gives the
    // same text again.
    std::string Stop(int grace_ms);

    bool running() const { return pid_ > 0; }

  private:
    // Waits up to grace_ms for the process to exit, without reaping it; true when it has.
    bool WaitForExit(int grace_ms);

    pid_t pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    std::optional<LineReader> reader_;
    std::string ending_;
};

}  // namespace menrak
