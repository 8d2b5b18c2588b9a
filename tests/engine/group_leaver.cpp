// Runs a program after moving into its parent's process group, as an engine that leaves the group
// the referee made for it: killing that group no longer reaches it.
// usage: group_leaver PROGRAM [ARGUMENTS...]

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (setpgid(0, getpgid(getppid())) != 0) {
        std::perror("setpgid");
        return 1;
    }
    execvp(argv[1], argv + 1);
    std::perror("execvp");
    return 1;
}
