#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "engine/brain_protocol.h"
#include "engine/command_line.h"
#include "engine/line_reader.h"
#include "engine/write_line.h"
#include "player/levels.h"

namespace menrak {

namespace {

constexpr NumberRange kLevelRange{player::kFirstLevel, player::kLastLevel};

constexpr NumberRange kNodesRange{1, 1000000000000};

int RunBrain(int level, std::uint32_t seed, std::int64_t nodes) {
    // At Level 4 the exact search's depth is never used.
    BrainProtocol brain(player::DepthOfLevel(std::min(level, player::kStrongLevel - 1)), seed);
    if (player::IsStrongLevel(level)) brain.UseStrongSearch(nodes);
    LineReader input(STDIN_FILENO);
    // A manager ends a game that it no longer wants answered by sending END, or by closing the
    // engine's input, while the engine thinks; the search asks for either now and then.
    brain.set_interrupt([&input] {
        input.Pump();
        return input.HasPendingLine("END") || input.closed();
    });
    // Level 4's analysis lines are written as the search finds them.
    bool output_closed = false;
    brain.set_message_sink([&output_closed](const std::string& line) {
        if (!output_closed && !WriteLine(STDOUT_FILENO, line)) output_closed = true;
    });
    for (;;) {
        const LineReader::Result read = input.ReadLine(-1);
        if (read.status == LineReader::Status::kEnd) return 0;
        const std::vector<std::string> answers = read.status == LineReader::Status::kTooLong
                                                     ? brain.HandleOverlongLine(read.line)
                                                     : brain.Handle(read.line);
        for (const std::string& answer : answers) {
            errno = 0;
            if (!WriteLine(STDOUT_FILENO, answer)) {
                // The manager has gone away, or the answers go nowhere.
                std::cerr << "menrak-engine: the answers cannot be written to standard output: "
                          << (errno != 0 ? std::strerror(errno) : "nothing was taken") << "\n";
                return 1;
            }
        }
        if (brain.finished()) return 0;
    }
}

}  // namespace

void AddProtocolMode(CLI::App& program, int& status) {
    program.footer(Wrapped(
        "With no command the engine speaks the Gomoku engine protocol of tournament managers: "
        "one command a line in, one answer a line out, points written x,y from 0, column first. "
        "Level 4 plays boards of 5x5 to 22x22 (START n, RECTSTART w,h) by the rules 0 (five or "
        "more), 1 (exactly five) and 4 (renju), and answers in 5 s a move when told no time; "
        "Levels 1 to 3 play 19x19, five or more."));
    auto level = std::make_shared<int>(4);
    auto seed = std::make_shared<std::uint32_t>();
    CLI::Option* level_option =
        AddNumberOption(program, "--level", "L", *level, kLevelRange,
                        "protocol mode: the level; 1 to 3 are the game's own player, whose "
                        "search depth is one more, 4 the strong search");
    CLI::Option* seed_option = AddSeedOption(program, *seed);
    auto nodes = std::make_shared<std::int64_t>(0);
    CLI::Option* nodes_option = AddNumberOption(
        program, "--nodes", "N", *nodes, kNodesRange,
        "protocol mode, Level 4: look at no more than N positions a move, within the time too, so "
        "that matches between versions do not depend on the machine's load",
        "no limit");
    // Checked before any command runs.
    program.parse_complete_callback([&program, level_option, seed_option, nodes_option, level] {
        if (!program.get_subcommands().empty() &&
            (level_option->count() > 0 || seed_option->count() > 0 || nodes_option->count() > 0)) {
            UsageFault("--level, --seed and --nodes before a command belong to the protocol mode");
        }
        if (nodes_option->count() > 0 && !player::IsStrongLevel(*level))
            UsageFault("--nodes is for Level 4");
    });
    program.final_callback([&program, &status, level, seed, nodes] {
        if (program.get_subcommands().empty()) status = RunBrain(*level, *seed, *nodes);
    });
}

}  // namespace menrak
