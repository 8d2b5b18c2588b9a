#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include "ai/search.h"
#include "engine/board_file.h"
#include "engine/commands.h"
#include "engine/options.h"

namespace menrak {

namespace {

constexpr const char* kSearchUsage =
    "usage: menrak-engine search [--seed N] [--depth D] [--side black|white] [--board FILE]\n"
    "\n"
    "Chooses a move with the computer player's search and prints\n"
    "  move=C,R score=S nodes=N evaluations=E draws=K\n"
    "C and R are the 0-based column and row of the point (move=none when there is none), S its\n"
    "value, N the search calls, E the point evaluations and K the random draws it made.\n"
    "\n"
    "  --seed N        seed of the random source, 0..4294967295 (default: the time in seconds)\n"
    "  --depth D       depth of the search (default 2; the levels are 2, 3 and 4)\n"
    "  --side S        the side to move, black or white (default white)\n"
    "  --board FILE    19 lines of 19 characters, top row first: '.' empty, 'x' black,\n"
    "                  'o' white (default: the empty board)\n";

int UsageError(const std::string& message) {
    return ReportUsageError("menrak-engine search", message);
}

}  // namespace

int RunSearch(int argc, char** argv) {
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    int depth = 2;
    int side = WHITE;
    std::string board_path;

    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kSearchUsage;
            return 0;
        }
        if (option != "--seed" && option != "--depth" && option != "--side" &&
            option != "--board") {
            return UsageError("unknown option '" + option + "'");
        }
        if (i + 1 >= argc) return UsageError(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--seed") {
            const auto parsed = ParseUint32(value);
            if (!parsed)
                return UsageError("--seed takes a number 0..4294967295, not '" + value + "'");
            seed = *parsed;
        } else if (option == "--depth") {
            const auto parsed = ParseInt(value, -1000, 1000);
            if (!parsed) return UsageError("--depth takes a whole number, not '" + value + "'");
            depth = *parsed;
        } else if (option == "--side") {
            if (value == "black") {
                side = BLACK;
            } else if (value == "white") {
                side = WHITE;
            } else {
                return UsageError("--side takes black or white, not '" + value + "'");
            }
        } else {
            board_path = value;
        }
    }

    SearchContext state;
    if (!board_path.empty()) {
        std::ifstream file(board_path, std::ios::binary);
        if (!file) return UsageError("cannot read the board file '" + board_path + "'");
        std::string error;
        if (!ReadBoardText(file, state.Board, error)) {
            std::cerr << "menrak-engine search: " << board_path << ": " << error << "\n";
            return 2;
        }
    }

    state.random.SeedRandom(seed);
    const std::uint64_t draws_before = state.random.draws();
    state.NodeCount = 0;
    state.SearchDepth = depth;
    const TSearchResult result = SearchMove(state, side, depth);

    std::cout << "move=";
    if (IsPlayable(result.X, result.Y)) {
        std::cout << result.X - kFirstPoint << ',' << result.Y - kFirstPoint;
    } else {
        std::cout << "none";
    }
    std::cout << " score=" << result.Score << " nodes=" << state.NodeCount
              << " evaluations=" << state.evaluations
              << " draws=" << state.random.draws() - draws_before << "\n";
    return 0;
}

}  // namespace menrak
