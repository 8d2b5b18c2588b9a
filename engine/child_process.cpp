#include "engine/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "engine/write_line.h"

namespace menrak {

namespace {

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal_number = WTERMSIG(status);
        return "killed by signal " + std::to_string(signal_number) + " (" +
               strsignal(signal_number) + ")";
    }
    return "status " + std::to_string(status);
}

// A pipe whose ends are closed in the engine's program, so that each engine sees only its own.
bool MakePipe(int fds[2]) {
    if (pipe(fds) != 0) return false;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    return true;
}

// Whether the child pid has exited, without reaping it.
bool HasExited(pid_t pid) {
    siginfo_t info{};
    int result;
    do {
        info.si_pid = 0;
        result = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (result != 0 && errno == EINTR);
    // A failed wait means there is nothing left to wait for.
    return result != 0 || info.si_pid == pid;
}

}  // namespace

bool ChildProcess::Start(const std::string& command, std::string& error) {
    if (running()) {
        error = "the engine is already running";
        return false;
    }
    int input[2];
    int output[2];
    if (!MakePipe(input)) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (!MakePipe(output)) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(input[0]);
        close(input[1]);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start a process: ") + std::strerror(errno);
        for (int fd : {input[0], input[1], output[0], output[1]})
            close(fd);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        setpgid(0, 0);
#ifdef __linux__
        // If the referee dies the engine goes with it, not left playing alone.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
#endif
        signal(SIGPIPE, SIG_DFL);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Set here too, so that the group exists before anything is sent to it.
    setpgid(pid, pid);
    close(input[0]);
    close(output[1]);
    pid_ = pid;
    to_child_ = input[1];
    from_child_ = output[0];
    reader_.emplace(from_child_);
    ending_.clear();
    return true;
}

bool ChildProcess::WriteLine(const std::string& line) {
    return to_child_ >= 0 && menrak::WriteLine(to_child_, line);
}

LineReader::Result ChildProcess::ReadLine(int timeout_ms) {
    if (!reader_) return {LineReader::Status::kEnd, {}};
    return reader_->ReadLine(timeout_ms);
}

bool ChildProcess::WaitForExit(int grace_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(grace_ms);
    const auto left_ms = [&] {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    };
#if defined(__linux__) && defined(SYS_pidfd_open)
    // Linux tells the exit through a descriptor that poll can wait on.
    const int exit_fd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (exit_fd >= 0) {
        pollfd ready{exit_fd, POLLIN, 0};
        int count;
        do {
            count = poll(&ready, 1, left_ms());
        } while (count < 0 && errno == EINTR);
        close(exit_fd);
        return count > 0 || HasExited(pid_);
    }
#endif
    // Elsewhere, look now and then, less often as time goes by.
    for (int pause_ms = 1;; pause_ms = std::min(2 * pause_ms, 50)) {
        if (HasExited(pid_)) return true;
        const int left = left_ms();
        if (left == 0) return false;
        poll(nullptr, 0, std::min(pause_ms, left));
    }
}

std::string ChildProcess::Stop(int grace_ms) {
    if (pid_ <= 0) return ending_;
    CloseIfOpen(to_child_);
    // Wait for the exit without reaping: the zombie keeps the process group's number ours
    // until the group has been killed.
    if (grace_ms > 0) WaitForExit(grace_ms);
    // Whatever the engine started in its group goes too.
    kill(-pid_, SIGKILL);
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    ending_ = waited == pid_
                  ? DescribeStatus(status)
                  : std::string("no exit status (wait failed: ") + std::strerror(errno) + ")";
    pid_ = -1;
    reader_.reset();
    CloseIfOpen(from_child_);
    return ending_;
}

}  // namespace menrak
