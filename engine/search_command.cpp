#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "board/board_text.h"
#include "board/five.h"
#include "engine/command_line.h"
#include "player/exact_player.h"
#include "player/levels.h"
#include "player/strong_player.h"

namespace menrak {

namespace {

constexpr NumberRange kSearchLevelRange{player::kFirstLevel, player::kLastLevel};
constexpr NumberRange kTimeRange{1, 24LL * 60 * 60 * 1000};
constexpr NumberRange kNodesRange{1, 1000000000000LL};

struct SearchOptions {
    std::uint32_t seed = 0;
    int depth = 2;
    int level = 0;  // 0: none given, the depth decides
    long long time_ms = 0;
    long long nodes = 0;
    int rule = 0;  // 0 free-style, 1 standard, 4 renju: Level 4 only plays all three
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
void WarnOfImpossibleCount(const std::string& path, const player::Position& position) {
    int black = 0;
    int white = 0;
    for (int x = 0; x < position.width(); ++x) {
        for (int y = 0; y < position.height(); ++y) {
            black += position.At(x, y) == BLACK;
            white += position.At(x, y) == WHITE;
        }
    }
    if (black == white || black == white + 1) return;
    std::cerr << "menrak-engine search: warning: " << path << " has " << black << " black and "
              << white << " white stones, which no game gives (black opens, so black has as many "
              << "as white or one more); it is searched all the same\n";
}

// Whether side has a row on board that wins by the position's rule.
bool HasWinningRow(const player::Position& position, int side) {
    player::Position alone(position.width(), position.height(), position.rule());
    for (int x = 0; x < position.width(); ++x) {
        for (int y = 0; y < position.height(); ++y) {
            if (position.At(x, y) == side) alone.Set(x, y, side);
        }
    }
    return alone.Winner() == side;
}

// "black", "white" or "both" when a side has five on board, the game being over; else none.
const char* WhoHasFive(const player::Position& position) {
    bool black;
    bool white;
    if (position.IsStandardBoard()) {
        const BoardGrid board = position.ToGrid();
        black = HasFive(board, BLACK);
        white = HasFive(board, WHITE);
    } else {
        black = HasWinningRow(position, BLACK);
        white = HasWinningRow(position, WHITE);
    }
    return black && white ? "both" : black ? "black" : white ? "white" : nullptr;
}

// "Level L" or, for a search given by its depth, "the search at --depth D".
std::string ExactSearchName(const SearchOptions& options) {
    return options.level > 0 ? "Level " + std::to_string(options.level)
                             : "the search at --depth " + std::to_string(options.depth);
}

// The board file of Levels 1 to 3: 19 x 19, its faults told as such; a board of another size
// that Level 4 would read is also told by its size, naming the level.
player::Position ReadStandardBoard(const SearchOptions& options, std::istream& file) {
    std::string text(kMostSizedBoardTextBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    std::istringstream standard(text);
    BoardGrid board;
    std::string error;
    if (ReadBoardText(standard, board, error)) return player::Position::FromGrid(board);
    // A board Level 4 would read is told by its size as well.
    std::istringstream sized(text);
    SizedBoard other;
    std::string ignored;
    if (ReadSizedBoardText(sized, other, ignored) &&
        (other.width != kPointsPerSide || other.height != kPointsPerSide)) {
        error += "; a board of " + std::to_string(other.width) + " x " +
                 std::to_string(other.height) + ", and " + ExactSearchName(options) +
                 " plays 19 x 19 only (--level 4 plays 5 x 5 to 22 x 22)";
    }
    UsageFault(options.board_path + ": " + error);
}

// The board file of Level 4: any size from 5 x 5 to 22 x 22.
player::Position ReadAnyBoard(const SearchOptions& options, std::istream& file) {
    SizedBoard board;
    std::string error;
    if (!ReadSizedBoardText(file, board, error)) UsageFault(options.board_path + ": " + error);
    player::Position position(board.width, board.height, static_cast<player::Rule>(options.rule));
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y)
            position.Set(x, y, board.At(x, y));
    }
    return position;
}

void PrintMove(const player::Result& result) {
    std::cout << "move=";
    if (result.has_move()) {
        std::cout << result.x << ',' << result.y;
    } else {
        std::cout << "none";
    }
}

// Level 4 within the nodes or the time given (the node limit alone makes it reproducible).
int RunStrongSearch(const player::Request& request) {
    player::StrongPlayer strong;
    const player::Result result = strong.Play(request);
    PrintMove(result);
    std::cout << " score=" << result.score << " nodes=" << result.positions
              << " depth=" << result.depth << " reason=" << result.how << "\n";
    return 0;
}

int RunSearch(const SearchOptions& options) {
    const bool strong = player::IsStrongLevel(options.level);
    player::Position position(kPointsPerSide, kPointsPerSide,
                              static_cast<player::Rule>(options.rule));
    if (options.board_given) {
        std::ifstream file;
        OpenBoardFile(options.board_path, file);
        position = strong ? ReadAnyBoard(options, file) : ReadStandardBoard(options, file);
        WarnOfImpossibleCount(options.board_path, position);
    }
    if (const char* five = WhoHasFive(position)) {
        // Nothing is searched on a finished game.
        std::cout << "move=none score=0 nodes=0 evaluations=0 draws=0 five=" << five << "\n";
        return 0;
    }
    player::Request request;
    request.position = position;
    request.side = options.side == "black" ? BLACK : WHITE;
    if (strong) {
        if (options.nodes > 0) request.limits.positions = options.nodes;
        if (options.time_ms > 0) {
            request.limits.deadline =
                player::Clock::now() + std::chrono::milliseconds(options.time_ms);
        }
        return RunStrongSearch(request);
    }
    request.limits.depth = options.level > 0 ? player::DepthOfLevel(options.level) : options.depth;

    player::ExactPlayer exact;
    const SearchContext& state = exact.context();
    exact.context().random.SeedRandom(options.seed);
    const std::uint64_t draws_before = state.random.draws();
    const player::Result result = exact.Play(request);

    PrintMove(result);
    std::cout << " score=" << result.score << " nodes=" << state.NodeCount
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
        "Level 4 reads a board of any size from 5 x 5 (5 lines of 5 characters) to 22 x 22, "
        "rectangles too, and plays --rule 0 (five or more wins), 1 (exactly five wins) or 4 "
        "(renju: black may not make an overline, a double four or a double three); C and R "
        "count from the top left as on 19 x 19.\n\n"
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
    command
        ->add_option("--rule", options->rule,
                     "the rule: 0 free-style (default), 1 "
                     "exactly five, 4 renju; 1 and 4 need --level 4")
        ->type_name("0|1|4")
        ->check(CLI::IsMember({0, 1, 4}).description(""));
    command->add_option("--side", options->side, "the side to move (default white)")
        ->type_name("black|white")
        ->check(CLI::IsMember({"black", "white"}).description(""));
    CLI::Option* board =
        command
            ->add_option(
                "--board", options->board_path,
                "19 lines of 19 characters (at --level 4 from 5 lines of 5 to 22 of 22), top "
                "row first: '.' empty, 'x' black, 'o' white (default: the empty 19 x 19 board)")
            ->type_name("FILE");
    command->callback([options, board, &status, time_option, nodes_option] {
        options->board_given = board->count() > 0;
        const bool limited = time_option->count() > 0 || nodes_option->count() > 0;
        if (player::IsStrongLevel(options->level) && !limited)
            UsageFault("--level 4 needs --nodes or --time-ms");
        if (!player::IsStrongLevel(options->level) && limited)
            UsageFault("--nodes and --time-ms need --level 4");
        if (!player::IsStrongLevel(options->level) && options->rule != 0) {
            UsageFault("--rule " + std::to_string(options->rule) + ": " +
                       ExactSearchName(*options) +
                       " plays rule 0 (free-style) only; --rule 1 "
                       "and 4 need --level 4");
        }
        status = RunSearch(*options);
    });
    return command;
}

}  // namespace menrak
