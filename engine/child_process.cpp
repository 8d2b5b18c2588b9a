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
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    return Run("/bin/sh", const_cast<char* const*>(argv), error);
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.empty()) {
        error = "no program to run";
        return false;
    }
    // Made before the fork: the child allocates nothing.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return Run(arguments[0].c_str(), argv.data(), error);
}

bool ChildProcess::Run(const char* path, char* const* argv, std::string& error) {
    if (running()) {
        error = "the engine is already running";
        return false;
    }
    int input[2];
    int output[2];
    // Closed by a successful exec; a failed one writes its errno here first.
    int exec_report[2];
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
    if (!MakePipe(exec_report)) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        for (int fd : {input[0], input[1], output[0], output[1]})
            close(fd);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start a process: ") + std::strerror(errno);
        for (int fd : {input[0], input[1], output[0], output[1], exec_report[0], exec_report[1]})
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
        // The engine gets every signal, whatever the referee blocks for itself.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execv(path, argv);
        const int fault = errno;
        ssize_t ignored = write(exec_report[1], &fault, sizeof fault);
        (void)ignored;
        _exit(127);
    }
    // Set here too, so that the group exists before anything is sent to it.
    setpgid(pid, pid);
    close(input[0]);
    close(output[1]);
    close(exec_report[1]);
    int fault = 0;
    ssize_t got;
    do {
        got = read(exec_report[0], &fault, sizeof fault);
    } while (got < 0 && errno == EINTR);
    close(exec_report[0]);
    if (got == static_cast<ssize_t>(sizeof fault)) {
        error = std::string("cannot run '") + path + "': " + std::strerror(fault);
        close(input[1]);
        close(output[0]);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return false;
    }
    // Writes never block: a full pipe is waited on with poll, for as long as the caller allows.
    fcntl(input[1], F_SETFL, fcntl(input[1], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    to_child_ = input[1];
    from_child_ = output[0];
    reader_.emplace(from_child_);
    ending_.clear();
    return true;
}

ChildProcess::Sent ChildProcess::Send(const std::string& line, int timeout_ms) {
    if (to_child_ < 0) return Sent::kClosed;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(to_child_, text.data() + written, text.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return Sent::kClosed;
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            wait_ms = static_cast<int>(std::max<long long>(0, left.count()));
            if (wait_ms == 0) return Sent::kTimeout;
        }
        // Room in the pipe, or the reader gone (then the next write fails).
        pollfd ready{to_child_, POLLOUT, 0};
        const int ready_count = poll(&ready, 1, wait_ms);
        if (ready_count == 0) return Sent::kTimeout;
        if (ready_count < 0 && errno != EINTR) return Sent::kClosed;
    }
    return Sent::kWritten;
}

bool ChildProcess::exited() const {
    return pid_ > 0 && HasExited(pid_);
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
    const bool exited = grace_ms > 0 ? WaitForExit(grace_ms) : HasExited(pid_);
    // The engine itself, which may have left its group, and whatever it started in the group.
    kill(pid_, SIGKILL);
    kill(-pid_, SIGKILL);
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid_) {
        ending_ = std::string("no exit status (wait failed: ") + std::strerror(errno) + ")";
    } else {
        // An engine that was ending by itself when it was killed shows its own status.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ending_ = exited || !killed ? DescribeStatus(status) : "still running, so killed";
    }
    pid_ = -1;
    reader_.reset();
    CloseIfOpen(from_child_);
    return ending_;
}

}  // namespace menrak
