#ifdef MENRAK_PROTOCOL
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "engine/command_line.h"

int main(int argc, char** argv) {
#ifdef MENRAK_PROTOCOL
    // A manager or an engine that has gone away shows as a failed write, not as a signal that
    // ends the program: the brain then stops with status 1 and the referee scores the game.
    std::signal(SIGPIPE, SIG_IGN);
    // Without standard output nothing could be told, and a file or pipe opened later would take
    // its place.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::fprintf(stderr, "menrak-engine: standard output is closed\n");
        return 1;
    }
#endif
    int status = menrak::RunEngine(argc, argv);
    // What was printed must have arrived: a closed pipe or a full disk is a failure, also when
    // all else went well.
    errno = 0;
    std::cout.flush();
    std::fflush(stdout);
    if (std::ferror(stdout) || !std::cout) {
        // errno tells why when the last write failed here; an earlier failure left no cause.
        std::fprintf(stderr, "menrak-engine: standard output could not be written%s%s\n",
                     errno != 0 ? ": " : "", errno != 0 ? std::strerror(errno) : "");
        if (status == 0) status = 1;
    }
    return status;
}
