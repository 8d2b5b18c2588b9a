#include <iostream>
#include <memory>
#include <string>

#include "board/board.h"
#include "engine/command_line.h"
#include "engine/protocol_text.h"
#include "engine/referee.h"

namespace menrak {

namespace {

// Limits shorter than this cannot work: starting a process and a round trip through its pipes
// take milliseconds on a busy machine. Longer ones than a day are no time limit.
constexpr NumberRange kTimeoutRange{10, 24LL * 60 * 60 * 1000};
constexpr NumberRange kGamesRange{1, 1000000};

struct MatchOptions {
    std::string commands[2];
    int games = 1;
    bool swap = false;
    RefereeSettings settings;
};

void PrintGame(int number, int first_engine_side, const GameRecord& record) {
    const auto engine_of = [&](int side) { return side == first_engine_side ? 1 : 2; };
    std::cout << "game " << number << ": engine " << engine_of(BLACK) << " black, engine "
              << engine_of(WHITE) << " white; ";
    if (record.end == GameEnd::kNoStart) {
        std::cout << "no winner";
    } else if (record.winner == 0) {
        std::cout << "draw";
    } else {
        std::cout << "winner engine " << engine_of(record.winner) << " ("
                  << (record.winner == BLACK ? "black" : "white") << ")";
    }
    std::cout << "; reason " << GameEndName(record.end) << "; " << record.moves.size()
              << " moves\n";
    if (!record.detail.empty()) std::cout << "  " << record.detail << "\n";
    std::cout << "  moves";
    for (const ProtocolPoint& move : record.moves)
        std::cout << ' ' << FormatPoint(move);
    std::cout << std::endl;
}

int RunMatch(const MatchOptions& options) {
    const std::string(&commands)[2] = options.commands;
    const int games = options.games;
    const bool swap = options.swap;
    const RefereeSettings& settings = options.settings;
    int wins[2] = {0, 0};
    int draws = 0;
    int errors = 0;
    bool started[2] = {false, false};  // engine 1 and engine 2, in some game
    for (int game = 1; game <= games; ++game) {
        const bool swapped = swap && game % 2 == 0;
        const int first_engine_side = swapped ? WHITE : BLACK;
        const GameRecord record = swapped ? PlayGame(commands[1], commands[0], settings)
                                          : PlayGame(commands[0], commands[1], settings);
        PrintGame(game, first_engine_side, record);
        if (record.end == GameEnd::kDraw) ++draws;
        if (record.winner != 0) ++wins[record.winner == first_engine_side ? 0 : 1];
        if (record.misbehaved()) ++errors;
        for (int side : {BLACK, WHITE}) {
            const int engine = side == first_engine_side ? 0 : 1;
            started[engine] = started[engine] || record.started[side == BLACK ? 0 : 1];
        }
    }
    std::cout << "games=" << games << " black=" << wins[0] << " white=" << wins[1]
              << " draws=" << draws << " errors=" << errors << std::endl;
    // A match in which an engine never played says nothing about it.
    int status = 0;
    for (int engine = 0; engine < 2; ++engine) {
        if (started[engine]) continue;
        std::cerr << "menrak-engine match: engine " << engine + 1 << " ("
                  << Excerpt(commands[engine])
                  << ") never started: in no game did it answer START with OK\n";
        status = 1;
    }
    return status;
}

}  // namespace

CLI::App* AddMatchCommand(CLI::App& program, int& status) {
    CLI::App* command =
        program.add_subcommand("match", "referee games between two protocol engines");
    command->footer(Wrapped(
        "Referees games between two engines that speak the Gomoku engine protocol, on the 19x19 "
        "board where five or more in a row wins and a full board is a draw. Each engine is a "
        "shell command, started afresh for every game. An engine that answers no legal move, "
        "answers too late or dies loses that game, and the match goes on.\n\n"
        "Prints every game (colours, winner, how it ended, the moves) and then\n"
        "  games=N black=B white=W draws=D errors=E\n"
        "where B and W are the games won by engine 1 and engine 2, D the draws and E the games "
        "that ended because an engine misbehaved (illegal move, timeout, crash, or no start when "
        "neither engine started, a game without a winner). An engine starts when it answers "
        "START with OK. The exit status is 1 when an engine started in no game (which one is "
        "said on standard error), else 0."));
    auto options = std::make_shared<MatchOptions>();
    const auto not_empty = CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "an engine needs a command" : "";
        },
        "", "");
    command->add_option("--black", options->commands[0], "engine 1, black in the first game")
        ->type_name("CMD")
        ->required()
        ->check(not_empty);
    command->add_option("--white", options->commands[1], "engine 2, white in the first game")
        ->type_name("CMD")
        ->required()
        ->check(not_empty);
    AddNumberOption(*command, "--games", "N", options->games, kGamesRange, "the number of games");
    command->add_flag("--swap", options->swap, "the engines change colours after every game");
    AddNumberOption(*command, "--timeout-turn", "MS", options->settings.timeout_turn_ms,
                    kTimeoutRange, "time for each move in milliseconds, told to the engines");
    AddNumberOption(*command, "--timeout-start", "MS", options->settings.timeout_start_ms,
                    kTimeoutRange, "time for the answer to START in milliseconds");
    command->callback([options, &status] { status = RunMatch(*options); });
    return command;
}

}  // namespace menrak
