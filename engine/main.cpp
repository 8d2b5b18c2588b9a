#include <cstring>
#include <iostream>
#include <string_view>

#include "engine/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: menrak-engine [COMMAND [OPTIONS]]\n"
    "\n"
    "The computer player of Menrak without a window.\n"
    "\n"
    "commands:\n"
    "  search   choose a move on a position and print it with the search's counts\n"
    "  demo     play the computer against itself and print every stone\n"
    "  bench    time the search on a fixed set of positions\n"
    "  match    referee games between two protocol engines\n"
    "\n"
    "With no command the engine speaks the Gomoku engine protocol on standard input and output.\n"
    "'menrak-engine COMMAND --help' describes a command.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return menrak::RunBrain(0, nullptr);
    const std::string_view command = argv[1];
    // The subcommand sees the arguments after its own name.
    const int rest_count = argc - 2;
    char** rest = argv + 2;
    if (command == "search") return menrak::RunSearch(rest_count, rest);
    if (command == "demo") return menrak::RunDemo(rest_count, rest);
    if (command == "bench") return menrak::RunBench(rest_count, rest);
    if (command == "match") return menrak::RunMatch(rest_count, rest);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (command.starts_with("--")) return menrak::RunBrain(argc - 1, argv + 1);
    std::cerr << "menrak-engine: unknown command '" << command << "'\n\n" << kUsage;
    return 2;
}
