#include "engine/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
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

}  // namespace

bool ChildProcess::Start(const std::string& command, std::string& error) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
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

std::string ChildProcess::Stop(int grace_ms) {
    if (pid_ <= 0) return ending_;
    CloseIfOpen(to_child_);
    // Wait for the exit without reaping: the zombie keeps the process group's number ours
    // until the group has been killed.
    siginfo_t info{};
    for (int waited = 0;; waited += 5) {
        info.si_pid = 0;
        const int result =
            waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
        if (result != 0 && errno != EINTR) break;
        if (result == 0 && info.si_pid == pid_) break;
        if (waited >= grace_ms) break;
        poll(nullptr, 0, 5);
    }
    // Whatever the engine started in its group goes too.
    kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ending_ = DescribeStatus(status);
    pid_ = -1;
    reader_.reset();
    CloseIfOpen(from_child_);
    return ending_;
}

}  // namespace menrak
