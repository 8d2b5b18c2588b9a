#include <cerrno>
#include <chrono>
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
#include "strong/strong_search.h"

namespace menrak {

namespace {

constexpr NumberRange kSearchLevelRange{1, 4};
constexpr NumberRange kTimeRange{1, 24LL * 60 * 60 * 1000};
constexpr NumberRange kNodesRange{1, 1000000000000LL};

struct SearchOptions {
    std::uint32_t seed = 0;
    int depth = 2;
    int level = 0;  // 0: none given, the depth decides
    long long time_ms = 0;
    long long nodes = 0;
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

// Black opens, so a game gives black as many stones as white or one more. Any other count is
// told on standard error, and the position is searched all the same: the search needs no history.
void WarnOfImpossibleCount(const std::string& path, const BoardGrid& board) {
    int black = 0;
    int white = 0;
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            black += board[x][y] == BLACK;
            white += board[x][y] == WHITE;
        }
    }
    if (black == white || black == white + 1) return;
    std::cerr << "menrak-engine search: warning: " << path << " has " << black << " black and "
              << white << " white stones, which no game gives (black opens, so black has as many "
              << "as white or one more); it is searched all the same\n";
}

// "black", "white" or "both" when a side has five on board, the game being over; else none.
const char* WhoHasFive(const BoardGrid& board) {
    const bool black = HasFive(board, BLACK);
    const bool white = HasFive(board, WHITE);
    return black && white ? "both" : black ? "black" : white ? "white" : nullptr;
}

void PrintMove(int x, int y, bool found) {
    std::cout << "move=";
    if (found && IsPlayable(x, y)) {
        std::cout << x - kFirstPoint << ',' << y - kFirstPoint;
    } else {
        std::cout << "none";
    }
}

// Level 4 within the nodes or the time given (the node limit alone makes it reproducible).
int RunStrongSearch(const BoardGrid& board, int side, const SearchOptions& options) {
    strong::StrongLimits limits;
    if (options.nodes > 0) limits.nodes = options.nodes;
    if (options.time_ms > 0) {
        limits.deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(options.time_ms);
    }
    strong::StrongSearch search;
    const strong::StrongResult result = search.Think(board, side, limits);
    PrintMove(result.x, result.y, result.x != 0);
    std::cout << " score=" << result.score << " nodes=" << result.nodes << " depth=" << result.depth
              << " reason=" << result.reason << "\n";
    return 0;
}

int RunSearch(const SearchOptions& options) {
    SearchContext state;
    if (options.board_given) {
        std::ifstream file;
        OpenBoardFile(options.board_path, file);
        std::string error;
        if (!ReadBoardText(file, state.Board, error)) UsageFault(options.board_path + ": " + error);
        WarnOfImpossibleCount(options.board_path, state.Board);
    }
    const int side = options.side == "black" ? BLACK : WHITE;
    if (const char* five = WhoHasFive(state.Board)) {
        // Nothing is searched on a finished game.
        std::cout << "move=none score=0 nodes=0 evaluations=0 draws=0 five=" << five << "\n";
        return 0;
    }
    if (options.level == 4) return RunStrongSearch(state.Board, side, options);
    const int depth = options.level > 0 ? options.level + 1 : options.depth;

    state.random.SeedRandom(options.seed);
    const std::uint64_t draws_before = state.random.draws();
    state.NodeCount = 0;
    state.SearchDepth = depth;
    const TSearchResult result = SearchMove(state, side, depth);

    PrintMove(result.X, result.Y, true);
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
        "19 lines of 19 characters is refused with status 2.\n\n"
        "With --level 4 the strong search chooses, within --nodes N or --time-ms MS (at least one "
        "of them), and prints\n"
        "  move=C,R score=S nodes=N depth=D reason=R\n"
        "S its value for the side to move (beyond 999000 a win, below -999000 a loss), N the "
        "positions it looked at, D the depth of its deepest finished search and R how the move "
        "was found: five, block, vcf (a win by fours), vct (a win by threes and fours) or search. "
        "The same --nodes on the same position always gives the same line."));
    auto options = std::make_shared<SearchOptions>();
    AddSeedOption(*command, options->seed);
    CLI::Option* depth_option = AddDepthOption(*command, options->depth);
    CLI::Option* level_option =
        AddNumberOption(*command, "--level", "L", options->level, kSearchLevelRange,
                        "the level: 1 to 3 search to depth 2 to 4, 4 is the strong search",
                        "none, --depth decides");
    CLI::Option* time_option =
        AddNumberOption(*command, "--time-ms", "MS", options->time_ms, kTimeRange,
                        "Level 4: answer within this many milliseconds", "no limit");
    CLI::Option* nodes_option =
        AddNumberOption(*command, "--nodes", "N", options->nodes, kNodesRange,
                        "Level 4: look at no more than N positions", "no limit");
    depth_option->excludes(level_option);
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
    command->callback([options, board, &status, time_option, nodes_option] {
        options->board_given = board->count() > 0;
        const bool limited = time_option->count() > 0 || nodes_option->count() > 0;
        if (options->level == 4 && !limited) UsageFault("--level 4 needs --nodes or --time-ms");
        if (options->level != 4 && limited) UsageFault("--nodes and --time-ms need --level 4");
        status = RunSearch(*options);
    });
    return command;
}

}  // namespace menrak
