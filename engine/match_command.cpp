/*
 * Plays a series of games between two engine commands and reports them. AddMatchCommand fills a
 * MatchOptions from the command line and hands it to RunMatch, which reads the openings, prepares
 * the record directory and lists the pairings before any engine runs. Each game then goes through
 * the same steps: play, end leftover processes, print, record, count. Engines are numbered by
 * their option and sides by colour, and the two change places between games, so results are
 * translated through the pairing's first_engine_side throughout.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/rule.h"
#include "engine/command_line.h"
#include "engine/descendants.h"
#include "engine/game_files.h"
#include "engine/openings.h"
#include "engine/protocol_text.h"
#include "engine/referee.h"

namespace menrak {

namespace {

// Shorter turn limits than this are refused: Level 4 plans to answer in half the limit, and on a
// busy machine the wake-ups and pipes of an answer take milliseconds more (see docs/engine.md).
constexpr NumberRange kTurnRange{50, 24LL * 60 * 60 * 1000};
// Starting a process and a round trip through its pipes take milliseconds on a busy machine.
// Longer limits than a day are no time limit.
constexpr NumberRange kStartRange{10, 24LL * 60 * 60 * 1000};
constexpr NumberRange kGamesRange{1, 1000000};
constexpr NumberRange kSizeRange{5, 22};

// CLI11 writes into these fields while it parses, so the object must stay at its address until the
// command has run. The rule is kept as a plain number here; RunMatch puts it into its copy of
// settings, along with each game's opening.
struct MatchOptions {
    std::string commands[2];
    int games = 1;
    bool swap = false;
    int rule = 0;
    std::string openings_file;
    std::string record_dir;
    RefereeSettings settings;
};

// One game of the match: who plays black, and on which opening.
struct Pairing {
    // The colour of engine 1; engine 2 has the other one.
    int first_engine_side = BLACK;
    int opening = -1;  // the index of the opening, or -1 for none
};

void PrintGame(int number, const Pairing& pairing, const GameRecord& record) {
    // Gives the engine number for a colour: when engine 1 plays white, BLACK gives 2 and WHITE
    // gives 1. A winner of 0 must not be passed, since it would come out as engine 2.
    const auto engine_of = [&](int side) { return side == pairing.first_engine_side ? 1 : 2; };
    std::cout << "game " << number;
    if (pairing.opening >= 0) std::cout << " (opening " << pairing.opening + 1 << ")";
    std::cout << ": engine " << engine_of(BLACK) << " black, engine " << engine_of(WHITE)
              << " white; ";
    // Comes before the test for winner 0, so that a game neither engine started is not printed as
    // a draw.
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
    // Flushed after each game, so that a long match shows its progress in a pipe or file too.
    std::cout << std::endl;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing writes out what is still buffered, so a full disk may show only now; the stream is
    // tested after it for that reason.
    file.close();
    if (file) return true;
    std::cerr << "menrak-engine match: cannot write " << path.string() << "\n";
    return false;
}

// Writes game number as DIR/game-NUMBER.sgf and DIR/game-NUMBER.txt.
bool RecordGame(const MatchOptions& options, const RefereeSettings& settings, int number,
                const Pairing& pairing, const GameRecord& record) {
    const std::filesystem::path dir(options.record_dir);
    const std::string name = "game-" + std::to_string(number);
    // The command at index 0 belongs to engine 1. When swapped, black is "engine 2: " with
    // commands[1] and white "engine 1: " with commands[0], so the numbers in the files agree with
    // those PrintGame shows.
    const bool swapped = pairing.first_engine_side == WHITE;
    const std::string black =
        "engine " + std::to_string(swapped ? 2 : 1) + ": " + options.commands[swapped ? 1 : 0];
    const std::string white =
        "engine " + std::to_string(swapped ? 1 : 2) + ": " + options.commands[swapped ? 0 : 1];
    const bool sgf = WriteFile(dir / (name + ".sgf"), GameAsSgf(record, settings, black, white));
    // The move list is written even when the SGF failed, because the earlier result stands last in
    // the condition.
    return WriteFile(dir / (name + ".txt"), GameAsMoveList(record)) && sgf;
}

// The games to play: each opening twice, engine 1 black first; without openings, as --games and
// --swap say.
std::vector<Pairing> Pairings(const MatchOptions& options, std::size_t openings) {
    std::vector<Pairing> pairings;
    if (openings > 0) {
        // Opening i gives games 2i+1 and 2i+2, so three openings make six games. The number of
        // games and the swap flag play no part here.
        for (std::size_t i = 0; i < openings; ++i) {
            pairings.push_back({BLACK, static_cast<int>(i)});
            pairings.push_back({WHITE, static_cast<int>(i)});
        }
        return pairings;
    }
    // Games count from 1, so with --swap engine 1 has black in games 1, 3, 5 and white in games 2,
    // 4, 6.
    for (int game = 1; game <= options.games; ++game)
        pairings.push_back({options.swap && game % 2 == 0 ? WHITE : BLACK, -1});
    return pairings;
}

int RunMatch(const MatchOptions& options) {
    const std::string(&commands)[2] = options.commands;
    RefereeSettings settings = options.settings;
    // The check on --rule lets only 0, 1 and 4 through, so no other number is cast.
    settings.rule = static_cast<Rule>(options.rule);
    std::vector<std::vector<ProtocolPoint>> openings;
    if (!options.openings_file.empty()) {
        std::ifstream file(options.openings_file);
        std::string error;
        const auto read =
            file ? ReadOpenings(file, settings.board_size, settings.rule, error) : std::nullopt;
        // Empty both when the file did not open and when its contents were refused; either way the
        // match ends before a game is played.
        if (!read) {
            std::cerr << "menrak-engine match: " << options.openings_file << ": "
                      << (file ? error : "cannot be read") << "\n";
            return 2;
        }
        openings = *read;
    }
    if (!options.record_dir.empty()) {
        std::error_code error;
        // Made before the first game, so that an unusable directory is found at once and not after
        // a game has been played. A directory that already exists is no error.
        std::filesystem::create_directories(options.record_dir, error);
        if (error) {
            std::cerr << "menrak-engine match: cannot make the directory " << options.record_dir
                      << ": " << error.message() << "\n";
            return 2;
        }
    }
    // Orphans of the engines become ours, so that after each game every process an engine
    // started can be ended, whatever group or session it moved to.
    BecomeSubreaper();
    // Has to stay ahead of the first game: threads inherit the signal mask of the thread that
    // starts them, so one started earlier could still take these signals itself.
    EndDescendantsOnSignals();
    const std::vector<Pairing> pairings = Pairings(options, openings.size());
    int wins[2] = {0, 0};  // engine 1 and engine 2
    int draws = 0;
    int errors = 0;
    bool started[2] = {false, false};  // engine 1 and engine 2, in some game
    bool recorded = true;
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        const Pairing& pairing = pairings[i];
        const int number = static_cast<int>(i) + 1;
        const bool swapped = pairing.first_engine_side == WHITE;
        // Replaced for every game, with an empty list when there is no opening, so that nothing of
        // the previous game's opening remains.
        settings.opening =
            pairing.opening >= 0 ? openings[pairing.opening] : std::vector<ProtocolPoint>{};
        // PlayGame takes black's command first, so the commands change places when engine 1 has
        // white.
        const GameRecord record = swapped ? PlayGame(commands[1], commands[0], settings)
                                          : PlayGame(commands[0], commands[1], settings);
        // Kills every child of this process, so it may stand only between games, when no engine is
        // meant to be running.
        EndDescendants();
        // Must come before printing and recording: a game broken off by a signal would otherwise
        // be reported with a result that the killing caused.
        WaitIfEnding();
        PrintGame(number, pairing, record);
        if (!options.record_dir.empty()) {
            // RecordGame stands first in the condition, so later games are still written after one
            // has failed, while the failure is remembered for the exit status.
            recorded = RecordGame(options, settings, number, pairing, record) && recorded;
        }
        // Draws are counted by how the game ended, not by winner 0, which a game without a start
        // may have too. Wins and draws can therefore add up to less than the number of games.
        if (record.end == GameEnd::kDraw) ++draws;
        if (record.winner != 0) ++wins[record.winner == pairing.first_engine_side ? 0 : 1];
        if (record.misbehaved()) ++errors;
        for (int side : {BLACK, WHITE}) {
            // record.started goes by colour, black first, while started goes by engine. When
            // engine 1 plays white, record.started[0] is thus merged into started[1]. One start in
            // any game is enough to keep the flag set.
            const int engine = side == pairing.first_engine_side ? 0 : 1;
            started[engine] = started[engine] || record.started[side == BLACK ? 0 : 1];
        }
    }
    std::cout << "games=" << pairings.size() << " engine1=" << wins[0] << " engine2=" << wins[1]
              << " draws=" << draws << " errors=" << errors << std::endl;
    // A match in which an engine never played says nothing about it.
    int status = recorded ? 0 : 1;
    // Without this an engine whose command cannot run would just look like a bad loser. Both
    // engines are looked at, so each can get its own message.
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
        "Referees games between two engines that speak the Gomoku engine protocol, on a square "
        "board of 5x5 to 22x22 (19x19 by default) under one of the rules of the protocol: 0 "
        "free-style (five or more in a row wins), 1 standard (exactly five wins), 4 renju "
        "(black wins by exactly five and loses by a forbidden move: an overline, a double four "
        "or a double three; white wins by five or more). A full board is a draw. Each engine is "
        "a shell command, started afresh for every game. An engine that answers no legal move, "
        "answers too late, ends or dies loses that game, and the match goes on. No process an "
        "engine started outlives its game.\n\n"
        "With --openings, each opening of the file (one a line, black's stone first, each point "
        "x,y from the centre of the board, as in 0,0, 1,1, -1,1) is played twice, engine 1 "
        "black first; the engine to move gets the stones with BOARD.\n\n"
        "Prints every game (colours, winner, how it ended, the moves) and then\n"
        "  games=N engine1=A engine2=B draws=D errors=E\n"
        "where A and B are the games won by engine 1 (--black) and engine 2 (--white), D the "
        "draws and E the games that ended because an engine misbehaved (illegal move, timeout, "
        "crash, or no start when neither engine started, a game without a winner); a forbidden "
        "move is a loss by the rules, no error. With --record DIR, game N is also written as "
        "DIR/game-N.sgf and as DIR/game-N.txt, one x,y a line. An engine starts when it answers "
        "START with OK. The exit status is 1 when an engine started in no game (which one is "
        "said on standard error) or a record could not be written, else 0."));
    // Parsing happens after this function has returned. The callback holds a share of the options,
    // which keeps alive the fields that CLI11 was given by reference.
    auto options = std::make_shared<MatchOptions>();
    // required() only demands that the option is present; --black "" would satisfy it and is
    // refused here.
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
    // Kept, like swap below, so that --openings can exclude it.
    CLI::Option* games = AddNumberOption(*command, "--games", "N", options->games, kGamesRange,
                                         "the number of games");
    CLI::Option* swap =
        command->add_flag("--swap", options->swap, "the engines change colours after every game");
    AddNumberOption(*command, "--size", "N", options->settings.board_size, kSizeRange,
                    "the board is N x N");
    command
        ->add_option("--rule", options->rule,
                     "0 free-style, 1 standard, 4 renju, told to the engines (default 0)")
        ->type_name("R")
        ->transform(WholeNumber())
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Comparing text is enough, because WholeNumber has already refused other
                // spellings of these numbers, such as 01 or +1.
                return text == "0" || text == "1" || text == "4" ? "" : text + " is not 0, 1 or 4";
            },
            "", ""));
    // An openings file settles the number of games and the colours itself, so giving --games or
    // --swap with it is a usage error.
    command
        ->add_option("--openings", options->openings_file,
                     "play each opening of FILE with both colours")
        ->type_name("FILE")
        ->excludes(games)
        ->excludes(swap);
    command->add_option("--record", options->record_dir, "write each game's files into DIR")
        ->type_name("DIR");
    // Not added through AddNumberOption, because a check with its own message has to run before
    // the range check.
    command
        ->add_option("--timeout-turn", options->settings.timeout_turn_ms,
                     "time for each move in milliseconds, told to the engines (" +
                         std::to_string(kTurnRange.low) + ".." + std::to_string(kTurnRange.high) +
                         ", default " + std::to_string(options->settings.timeout_turn_ms) + ")")
        ->type_name("MS")
        ->transform(WholeNumber())
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Whole numbers only reach here.
                if (text.size() < 6 && std::stoll(text) >= 0 && std::stoll(text) < kTurnRange.low) {
                    // Reached by 0 to 49. The length is tested first, so std::stoll gets at most
                    // five characters and cannot overflow.
                    return text +
                           " ms is too short for Level 4 to answer on a busy machine: give " +
                           std::to_string(kTurnRange.low) + " or more";
                }
                // Other values go on to the range check: -5 and 86400001 are told there that they
                // are not in 50..86400000.
                return "";
            },
            "", ""))
        ->check(WithinRange(kTurnRange));
    AddNumberOption(*command, "--timeout-start", "MS", options->settings.timeout_start_ms,
                    kStartRange, "time for the answer to START in milliseconds");
    // Runs within the parse, once the options are filled. A failure in RunMatch comes back as a
    // status with its message already printed, not as an exception.
    command->callback([options, &status] { status = RunMatch(*options); });
    return command;
}

}  // namespace menrak
