#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "ai/search.h"
#include "board/board_text.h"
#include "board/five.h"
#include "engine/command_line.h"

namespace menrak {

namespace {

struct SearchOptions {
    std::uint32_t seed = 0;
    int depth = 2;
    std::string side = "white";
    std::string board_path;
    bool board_given = false;  // an empty path is still a path, and is refused
};

// Opens the board file, or tells why it cannot be one: only a regular file is read, since a
// device may never end and opening a pipe may wait for ever.
void OpenBoardFile(const std::string& path, std::ifstream& file) {
    if (path.empty()) UsageFault("--board needs the name of a board file, not an empty one");
    const std::string named = "the board file '" + path + "'";
    std::error_code fault;
    const std::filesystem::file_status status = std::filesystem::status(path, fault);
    if (fault) UsageFault("cannot read " + named + ": " + fault.message());
    if (std::filesystem::is_directory(status)) UsageFault(named + " is a directory");
    if (!std::filesystem::is_regular_file(status)) {
        UsageFault(named + " is not a regular file (a device, a pipe or a socket)");
    }
    file.open(path, std::ios::binary);
    if (!file) UsageFault("cannot read " + named + ": " + std::strerror(errno));
}

// "black", "white" or "both" when a side has five on board, the game being over; else none.
const char* WhoHasFive(const BoardGrid& board) {
    const bool black = HasFive(board, BLACK);
    const bool white = HasFive(board, WHITE);
    return black && white ? "both" : black ? "black" : white ? "white" : nullptr;
}

int RunSearch(const SearchOptions& options) {
    SearchContext state;
    if (options.board_given) {
        std::ifstream file;
        OpenBoardFile(options.board_path, file);
        std::string error;
        if (!ReadBoardText(file, state.Board, error)) UsageFault(options.board_path + ": " + error);
    }
    const int side = options.side == "black" ? BLACK : WHITE;
    if (const char* five = WhoHasFive(state.Board)) {
        // Nothing is searched on a finished game.
        std::cout << "move=none score=0 nodes=0 evaluations=0 draws=0 five=" << five << "\n";
        return 0;
    }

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
        "The same seed, depth and position always give the same line. On a board where a side "
        "already has five the game is over: nothing is searched, and the line is\n"
        "  move=none score=0 nodes=0 evaluations=0 draws=0 five=black|white|both\n"
        "A board file that is empty-named, a directory, not a regular file, unreadable, or not "
        "19 lines of 19 characters is refused with status 2."));
    auto options = std::make_shared<SearchOptions>();
    AddSeedOption(*command, options->seed);
    AddDepthOption(*command, options->depth);
    command->add_option("--side", options->side, "the side to move (default white)")
        ->type_name("black|white")
        ->check(CLI::IsMember({"black", "white"}).description(""));
    CLI::Option* board =
        command
            ->add_option(
                "--board", options->board_path,
                "19 lines of 19 characters, top row first: '.' empty, 'x' black, 'o' white "
                "(default: the empty board)")
            ->type_name("FILE");
    command->callback([options, board, &status] {
        options->board_given = board->count() > 0;
        status = RunSearch(*options);
    });
    return command;
}

}  // namespace menrak
