#include <unistd.h>

#include <csignal>
#include <ctime>
#include <iostream>
#include <string>

#include "engine/brain_protocol.h"
#include "engine/commands.h"
#include "engine/line_reader.h"
#include "engine/options.h"

namespace menrak {

namespace {

constexpr const char* kBrainUsage =
    "usage: menrak-engine [--level 1|2|3] [--seed N]\n"
    "\n"
    "Speaks the Gomoku engine protocol of tournament managers on standard input and output:\n"
    "one command a line in, one answer a line out, points written x,y from 0, column first.\n"
    "The board is 19x19 and five or more in a row wins.\n"
    "\n"
    "  --level L   1, 2 or 3: the search depth 2, 3 or 4 (default 3)\n"
    "  --seed N    seed of the random source, 0..4294967295 (default: the time in seconds)\n";

int UsageError(const std::string& message) {
    return ReportUsageError("menrak-engine", message);
}

}  // namespace

int RunBrain(int argc, char** argv) {
    int level = 3;
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kBrainUsage;
            return 0;
        }
        if (option != "--level" && option != "--seed") {
            return UsageError("unknown option '" + option + "'");
        }
        if (i + 1 >= argc) return UsageError(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--level") {
            const auto parsed = ParseInt(value, 1, 3);
            if (!parsed) return UsageError("--level takes 1, 2 or 3, not '" + value + "'");
            level = *parsed;
        } else {
            const auto parsed = ParseUint32(value);
            if (!parsed)
                return UsageError("--seed takes a number 0..4294967295, not '" + value + "'");
            seed = *parsed;
        }
    }

    // A manager that has gone away shows as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
    BrainProtocol brain(level + 1, seed);
    LineReader input(STDIN_FILENO);
    // A manager ends a game that it no longer wants answered by sending END while the engine
    // thinks; it is seen at the next point of the search.
    brain.set_interrupt([&input] {
        input.Pump();
        return input.NextLineIs("END");
    });
    for (;;) {
        const LineReader::Result read = input.ReadLine(-1);
        if (read.status != LineReader::Status::kLine) return 0;
        for (const std::string& answer : brain.Handle(read.line)) {
            if (!WriteLine(STDOUT_FILENO, answer)) return 0;
        }
        if (brain.finished()) return 0;
    }
}

}  // namespace menrak
