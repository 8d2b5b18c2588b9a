#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "ai/search.h"
#include "board/board_text.h"
#include "engine/command_line.h"

namespace menrak {

namespace {

struct SearchOptions {
    std::uint32_t seed = 0;
    int depth = 2;
    std::string side = "white";
    std::string board_path;
};

int RunSearch(const SearchOptions& options) {
    SearchContext state;
    if (!options.board_path.empty()) {
        std::ifstream file(options.board_path, std::ios::binary);
        if (!file) UsageFault("cannot read the board file '" + options.board_path + "'");
        std::string error;
        if (!ReadBoardText(file, state.Board, error)) UsageFault(options.board_path + ": " + error);
    }
    const int side = options.side == "black" ? BLACK : WHITE;

    state.random.SeedRandom(options.seed);
    const std::uint64_t draws_before = state.random.draws();
    state.NodeCount = 0;
    state.SearchDepth = options.depth;
    const TSearchResult result = SearchMove(state, side, options.depth);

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

}  // namespace

CLI::App* AddSearchCommand(CLI::App& program, int& status) {
    CLI::App* command = program.add_subcommand(
        "search", "choose a move on a position and print it with the search's counts");
    command->footer(Wrapped(
        "Prints\n"
        "  move=C,R score=S nodes=N evaluations=E draws=K\n"
        "C and R are the 0-based column and row of the point (move=none when there is none), S "
        "its value, N the search calls, E the point evaluations and K the random draws it made. "
        "The same seed, depth and position always give the same line."));
    auto options = std::make_shared<SearchOptions>();
    AddSeedOption(*command, options->seed);
    AddDepthOption(*command, options->depth);
    command->add_option("--side", options->side, "the side to move (default white)")
        ->type_name("black|white")
        ->check(CLI::IsMember({"black", "white"}).description(""));
    command
        ->add_option("--board", options->board_path,
                     "19 lines of 19 characters, top row first: '.' empty, 'x' black, 'o' white "
                     "(default: the empty board)")
        ->type_name("FILE");
    command->callback([options, &status] { status = RunSearch(*options); });
    return command;
}

}  // namespace menrak
