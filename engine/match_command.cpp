#include <iostream>
#include <string>

#include "board/board.h"
#include "engine/commands.h"
#include "engine/options.h"
#include "engine/referee.h"

namespace menrak {

namespace {

constexpr const char* kMatchUsage =
    "usage: menrak-engine match --black CMD --white CMD [--games N] [--swap]\n"
    "                           [--timeout-turn MS] [--timeout-start MS]\n"
    "\n"
    "Referees games between two engines that speak the Gomoku engine protocol, on the 19x19\n"
    "board where five or more in a row wins and a full board is a draw. Each engine is a shell\n"
    "command, started afresh for every game. An engine that answers no legal move, answers too\n"
    "late or dies loses that game, and the match goes on.\n"
    "\n"
    "  --black CMD          engine 1, black in the first game\n"
    "  --white CMD          engine 2, white in the first game\n"
    "  --games N            the number of games (default 1)\n"
    "  --swap               the engines change colours after every game\n"
    "  --timeout-turn MS    time for each move in milliseconds (default 30000)\n"
    "  --timeout-start MS   time for the answer to START (default 30000)\n"
    "\n"
    "Prints every game (colours, winner, how it ended, the moves) and then\n"
    "  games=N black=B white=W draws=D errors=E\n"
    "where B and W are the games won by engine 1 and engine 2, D the draws and E the games that\n"
    "ended because an engine misbehaved (illegal move, timeout or crash).\n";

int UsageError(const std::string& message) {
    return ReportUsageError("menrak-engine match", message);
}

void PrintGame(int number, int first_engine_side, const GameRecord& record) {
    const auto engine_of = [&](int side) { return side == first_engine_side ? 1 : 2; };
    std::cout << "game " << number << ": engine " << engine_of(BLACK) << " black, engine "
              << engine_of(WHITE) << " white; ";
    if (record.winner == 0) {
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

}  // namespace

int RunMatch(int argc, char** argv) {
    std::string commands[2];
    int games = 1;
    bool swap = false;
    RefereeSettings settings;
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kMatchUsage;
            return 0;
        }
        if (option == "--swap") {
            swap = true;
            continue;
        }
        if (option != "--black" && option != "--white" && option != "--games" &&
            option != "--timeout-turn" && option != "--timeout-start") {
            return UsageError("unknown option '" + option + "'");
        }
        if (i + 1 >= argc) return UsageError(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--black" || option == "--white") {
            if (value.empty()) return UsageError(option + " needs a command");
            commands[option == "--black" ? 0 : 1] = value;
            continue;
        }
        const auto number = ParseInt(value, option == "--games" ? 1 : 0, 100000000);
        if (!number) return UsageError(option + " takes a whole number, not '" + value + "'");
        if (option == "--games") {
            games = *number;
        } else if (option == "--timeout-turn") {
            settings.timeout_turn_ms = *number;
        } else {
            settings.timeout_start_ms = *number;
        }
    }
    if (commands[0].empty() || commands[1].empty()) {
        return UsageError("both --black and --white are needed");
    }

    int wins[2] = {0, 0};
    int draws = 0;
    int errors = 0;
    for (int game = 1; game <= games; ++game) {
        const bool swapped = swap && game % 2 == 0;
        const int first_engine_side = swapped ? WHITE : BLACK;
        const GameRecord record = swapped ? PlayGame(commands[1], commands[0], settings)
                                          : PlayGame(commands[0], commands[1], settings);
        PrintGame(game, first_engine_side, record);
        if (record.winner == 0) {
            ++draws;
        } else {
            ++wins[record.winner == first_engine_side ? 0 : 1];
        }
        if (record.misbehaved()) ++errors;
    }
    std::cout << "games=" << games << " black=" << wins[0] << " white=" << wins[1]
              << " draws=" << draws << " errors=" << errors << std::endl;
    return 0;
}

}  // namespace menrak
