#ifdef MENRAK_PROTOCOL
#include <csignal>
#endif

#include "engine/command_line.h"

int main(int argc, char** argv) {
#ifdef MENRAK_PROTOCOL
    // A manager or an engine that has gone away shows as a failed write, not as a signal that
    // ends the program: the brain then exits quietly and the referee scores the game.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return menrak::RunEngine(argc, argv);
}
