#include "engine/descendants.h"

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace menrak {

bool BecomeSubreaper() {
#ifdef __linux__
    return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
#else
    return false;
#endif
}

namespace {

// Every living process this one started, directly or not, from the parents /proc names.
std::vector<pid_t> Descendants() {
    std::multimap<pid_t, pid_t> children;  // parent to child
    std::vector<pid_t> dead;               // waiting to be reaped by their parents
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text)) continue;  // it has gone meanwhile
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const std::size_t name_end = text.rfind(')');
        if (name_end == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(text.c_str() + name_end + 1, " %c %d", &state, &parent) != 2) continue;
        children.emplace(parent, std::stoi(name));
        if (state == 'Z' || state == 'X') dead.push_back(std::stoi(name));
    }
    std::vector<pid_t> found;
    std::vector<pid_t> parents = {getpid()};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto child = first; child != last; ++child) {
            if (std::find(dead.begin(), dead.end(), child->second) == dead.end()) {
                found.push_back(child->second);
            }
            parents.push_back(child->second);
        }
    }
    return found;
}

}  // namespace

int EndDescendants() {
    int killed = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        // Reap what has died: those are ours, adopted or started by us.
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        const std::vector<pid_t> descendants = Descendants();
        if (descendants.empty() || std::chrono::steady_clock::now() >= give_up) return killed;
        // Stopped first, so that none of them starts another between the rounds of killing.
        for (const pid_t pid : descendants)
            kill(pid, SIGSTOP);
        for (const pid_t pid : descendants) {
            if (kill(pid, SIGKILL) == 0) ++killed;
        }
        usleep(1000);
    }
}

namespace {

// Set once a signal has begun to end the program.
std::atomic<bool> ending{false};

}  // namespace

void EndDescendantsOnSignals() {
    static sigset_t signals;
    sigemptyset(&signals);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal_number);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([] {
        int received = 0;
        if (sigwait(&signals, &received) != 0) return;
        ending = true;
        EndDescendants();
        _exit(128 + received);
    }).detach();
}

void WaitIfEnding() {
    while (ending)
        pause();
}

}  // namespace menrak
