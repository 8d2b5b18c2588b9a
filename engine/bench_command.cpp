/*
 * Registers the bench subcommand and runs it once its options are parsed. The callback settles the
 * options and hands them to RunBench, which loads two sets of positions and passes each to RunSet.
 * There every position is searched through Time at each depth, its row printed and its outcome
 * mixed into the set's signature. With a comparison asked for, the reference search takes the same
 * path and a shared flag records any difference, which becomes the exit status.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/line_patterns.h"
#include "ai/search.h"
#include "ai/search_context.h"
#include "board/board_text.h"
#include "engine/bench_positions.h"
#include "engine/clock_check.h"
#include "engine/command_line.h"
#include "engine/scattered_positions.h"
#include "player/exact_player.h"

namespace menrak {

namespace {

// Each run is seeded with this same number, so that random choices repeat and the signatures of
// two benches can be compared.
constexpr std::uint32_t kBenchSeed = 1;
constexpr NumberRange kRunsRange{1, 1000};

// The defaults here hold wherever an option is not given; the reference has its own run count
// because its searches can take far longer.
struct BenchOptions {
    std::vector<int> depths = {2, 3, 4};
    int runs = 5;
    int reference_runs = 1;
    bool compare = false;
    bool clock = false;
};

// What one search gives back and leaves behind.
struct Measured {
    TSearchResult result;
    std::int64_t nodes = 0;
    std::int64_t evaluations = 0;
    std::uint64_t draws = 0;
    std::uint32_t random_state = 0;
    double seconds = 0;       // processor time, the median over the runs
    double wall_seconds = 0;  // wall-clock time, the median over the runs

    // The two times are left out: two searches are the same when move, score, counts and random
    // numbers agree, however long each took.
    bool SameSearch(const Measured& other) const {
        return result == other.result && nodes == other.nodes && evaluations == other.evaluations &&
               draws == other.draws && random_state == other.random_state;
    }
};

using SearchFunction = player::ExactPlayer::SearchFunction;

// Runs one search `runs` times from the same start and keeps the median times. runs must be at
// least 1, since the medians are read without a check for an empty list.
Measured Time(SearchFunction search, const BoardGrid& board, int side, int depth, int runs) {
    Measured m;
    std::vector<double> times;
    std::vector<double> wall_times;
    player::Request request;
    request.position = player::Position::FromGrid(board);
    request.side = side;
    request.limits.depth = depth;
    for (int run = 0; run < runs; ++run) {
        // A new player for each run keeps the counts read below from including an earlier run's
        // work.
        player::ExactPlayer exact(search);
        SearchContext& state = exact.context();
        state.random.SeedRandom(kBenchSeed);
        // Read after seeding and subtracted later, so that m.draws counts just what Play drew.
        const std::uint64_t draws_before = state.random.draws();
        // The wall clock is started before the processor clock and stopped after it, so its
        // interval encloses the other.
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu_start = std::clock();
        const player::Result result = exact.Play(request);
        const std::clock_t cpu_stop = std::clock();
        const auto stop = std::chrono::steady_clock::now();
        // No move is written as the point (0, 0) of value 0.
        m.result = result.has_move()
                       ? TSearchResult{result.x + kFirstPoint, result.y + kFirstPoint, result.score}
                       : TSearchResult{};
        times.push_back(static_cast<double>(cpu_stop - cpu_start) / CLOCKS_PER_SEC);
        wall_times.push_back(std::chrono::duration<double>(stop - start).count());
        // Each run overwrites these, so the last run's counts stand; with equal seeds the runs are
        // meant to be alike.
        m.nodes = state.NodeCount;
        m.evaluations = state.evaluations;
        m.draws = state.random.draws() - draws_before;
        m.random_state = state.random.state();
    }
    std::sort(times.begin(), times.end());
    std::sort(wall_times.begin(), wall_times.end());
    // The two lists are sorted apart, so the medians may come from different runs. Five runs give
    // index 2, the middle one; four runs also give index 2, the upper of the two middle times.
    m.seconds = times[times.size() / 2];
    m.wall_seconds = wall_times[wall_times.size() / 2];
    return m;
}

// FNV-1a over the numbers, 64 bits.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    // Bytes are taken by shifting, lowest first, so the hash does not depend on the machine's byte
    // order. Each byte is xored in before the multiplication, which makes the order of the values
    // count.
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 255;
        hash *= 1099511628211ULL;
    }
}

std::string MoveText(const TSearchResult& r) {
    // The point (0, 0) that Time stores for no move ends here as "none". Other points are printed
    // counted from 0, the reverse of the shift made in Time.
    if (!IsPlayable(r.X, r.Y)) return "none";
    return std::to_string(r.X - kFirstPoint) + "," + std::to_string(r.Y - kFirstPoint);
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds * 1000);
    return text;
}

// A search shorter than one tick of the processor clock can measure as 0; the ratio is then
// printed as "0x" instead of dividing by zero. 12 against 0.1 gives "120x".
std::string Ratio(double reference, double fast) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0fx", fast > 0 ? reference / fast : 0.0);
    return text;
}

void PrintRow(std::vector<std::string> cells) {
    // A negative width means left-aligned, so a name of 2 characters gets 16 spaces after it. The
    // last two widths serve the reference columns.
    static constexpr int kWidths[] = {-18, 5, 9, 9, 9, 11, 6, 10, 13, 7};
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cells past the tenth reuse the last width. The DISAGREE text is such a cell; being
        // longer than its width it is printed whole, as padding never cuts.
        const int width = kWidths[std::min(i, std::size(kWidths) - 1)];
        std::string cell = cells[i];
        const std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
        if (cell.size() < pad) {
            cell = width < 0 ? cell + std::string(pad - cell.size(), ' ')
                             : std::string(pad - cell.size(), ' ') + cell;
        }
        line += (i == 0 ? "" : " ") + cell;
    }
    std::cout << line << "\n";
}

// One position of a set: its name, the side to move and the board.
struct Position {
    std::string name;
    int side;
    BoardGrid board;
};

std::string Hex(std::uint64_t value) {
    // Sixteen digits, leading zeros kept, and the terminating null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

// Searches every position of the set at every depth, printing a row each, the total and the
// slowest position per depth, and the total of all depths. Returns the set's signature; agree
// turns false where the reference differs.
std::uint64_t RunSet(const std::vector<Position>& positions, const std::vector<int>& depths,
                     int runs, bool compare, int reference_runs, bool& agree) {
    // The usual 64-bit starting value of FNV-1a. Each call starts afresh, so a change in one set
    // leaves the other set's signature alone.
    std::uint64_t signature = 14695981039346656037ULL;
    double fast_total = 0;
    double fast_wall_total = 0;
    double reference_total = 0;
    for (int depth : depths) {
        double fast_depth = 0;
        double fast_wall_depth = 0;
        double reference_depth = 0;
        // Points into positions, which does not change during the call.
        const Position* slowest = nullptr;
        Measured slowest_search;
        for (const Position& position : positions) {
            const Measured fast = Time(SearchMove, position.board, position.side, depth, runs);
            // Times are left out, so neither the machine's speed nor the number of runs matters.
            // Depths and positions are mixed in order, so signatures compare only between benches
            // with the same depths. A negative score is converted modulo 2^64, which is well
            // defined.
            for (std::uint64_t v : {std::uint64_t(fast.result.X), std::uint64_t(fast.result.Y),
                                    std::uint64_t(fast.result.Score), std::uint64_t(fast.nodes),
                                    std::uint64_t(fast.evaluations), fast.draws}) {
                Mix(signature, v);
            }
            std::vector<std::string> row = {position.name,
                                            std::to_string(depth),
                                            Milliseconds(fast.seconds),
                                            Milliseconds(fast.wall_seconds),
                                            std::to_string(fast.nodes),
                                            std::to_string(fast.evaluations),
                                            MoveText(fast.result),
                                            std::to_string(fast.result.Score)};
            fast_depth += fast.seconds;
            fast_wall_depth += fast.wall_seconds;
            // Judged by processor time; on a tie the earlier position stays.
            if (slowest == nullptr || fast.seconds > slowest_search.seconds) {
                slowest = &position;
                slowest_search = fast;
            }
            if (compare) {
                const Measured reference =
                    Time(ReferenceSearchMove, position.board, position.side, depth, reference_runs);
                reference_depth += reference.seconds;
                row.push_back(Milliseconds(reference.seconds));
                row.push_back(Ratio(reference.seconds, fast.seconds));
                // The random state is compared too but not printed, so a row may say DISAGREE with
                // equal numbers. The flag is only ever cleared here, which lets one flag serve
                // both sets, and the remaining positions are still searched.
                if (!fast.SameSearch(reference)) {
                    agree = false;
                    row.push_back("DISAGREE: reference move=" + MoveText(reference.result) +
                                  " score=" + std::to_string(reference.result.Score) +
                                  " nodes=" + std::to_string(reference.nodes) +
                                  " evaluations=" + std::to_string(reference.evaluations) +
                                  " draws=" + std::to_string(reference.draws));
                }
            }
            PrintRow(row);
        }
        // Sums of the medians above. The blank cells hold the places of the columns that are not
        // summed, so that the reference columns still line up.
        std::vector<std::string> sum = {"all",
                                        std::to_string(depth),
                                        Milliseconds(fast_depth),
                                        Milliseconds(fast_wall_depth),
                                        "",
                                        "",
                                        "",
                                        ""};
        if (compare) {
            // The ratio of the sums, in which slow positions weigh more: 10 ms against 1 and 90
            // against 3 give 100 / 4 = 25x, not the mean of 10x and 30x.
            sum.insert(sum.end(),
                       {Milliseconds(reference_depth), Ratio(reference_depth, fast_depth)});
        }
        PrintRow(sum);
        // Null when the set is empty. The name is the fifth cell and so stands in the nodes
        // column.
        if (slowest != nullptr) {
            PrintRow({"slowest", std::to_string(depth), Milliseconds(slowest_search.seconds),
                      Milliseconds(slowest_search.wall_seconds), slowest->name});
        }
        fast_total += fast_depth;
        fast_wall_total += fast_wall_depth;
        reference_total += reference_depth;
    }
    // With a single depth this would repeat the row just printed.
    if (depths.size() > 1) {
        std::vector<std::string> sum = {
            "all", "", Milliseconds(fast_total), Milliseconds(fast_wall_total), "", "", "", ""};
        if (compare) {
            sum.insert(sum.end(),
                       {Milliseconds(reference_total), Ratio(reference_total, fast_total)});
        }
        PrintRow(sum);
    }
    return signature;
}

// Returns the exit status: 1 for a board that cannot be read or for a disagreement, otherwise 0.
int RunBench(const BenchOptions& options) {
    const std::vector<int>& depths = options.depths;
    const int runs = options.runs;
    const int reference_runs = options.reference_runs;
    const bool compare = options.compare;

    // The pattern table is built on first use; that is not the search's time.
    LineShapeTable();

    std::vector<std::string> header = {"position", "depth",       "cpu ms", "wall ms",
                                       "nodes",    "evaluations", "move",   "score"};
    if (compare) header.insert(header.end(), {"reference cpu", "ratio"});

    std::vector<Position> played;
    for (const BenchPosition& position : BenchPositions()) {
        BoardGrid board;
        std::istringstream text(position.board);
        std::string error;
        // All boards are read before the first search, so a faulty one ends the bench before any
        // time is spent.
        if (!ReadBoardText(text, board, error)) {
            std::cerr << "menrak-engine bench: " << position.name << ": " << error << "\n";
            return 1;
        }
        played.push_back({position.name, position.side, board});
    }
    // These boards come as grids already and need no reading.
    std::vector<Position> scattered;
    for (const ScatteredPosition& position : ScatteredPositions())
        scattered.push_back({position.name, position.side, position.board});

    bool agree = true;
    PrintRow(header);
    const std::uint64_t signature = RunSet(played, depths, runs, compare, reference_runs, agree);
    std::cout << "\n";
    PrintRow(header);
    const std::uint64_t scattered_signature =
        RunSet(scattered, depths, runs, compare, reference_runs, agree);
    std::cout << "signature " << Hex(signature) << "\n";
    std::cout << "scattered signature " << Hex(scattered_signature) << "\n";
    // Checked after the signatures are printed, so they appear even when the status is 1.
    if (!agree) {
        std::cout << "the fast search and the reference disagree\n";
        return 1;
    }
    return 0;
}

}  // namespace

// The callback runs during parsing, after this function has returned, so status must outlive the
// parse.
CLI::App* AddBenchCommand(CLI::App& program, int& status) {
    CLI::App* command =
        program.add_subcommand("bench", "time the search on two fixed sets of positions");
    command->footer(Wrapped(
        "Searches two fixed sets of positions with seed 1, positions of play and boards of "
        "scattered stones, and prints, per position and depth, the median processor time and "
        "wall-clock time, the search calls (nodes), the point evaluations and the move; per set "
        "and depth the total and the slowest position; then per set a signature of all moves and "
        "counts: any change of behaviour changes the signature. Speed ratios are of processor "
        "time, which other work on the machine disturbs less than the wall clock."));
    // Shared ownership keeps the option values alive for the parser and the callback once this
    // function returns.
    auto options = std::make_shared<BenchOptions>();
    // The 0 is not a depth to search: the callback reads this only when --depth was given.
    auto depth = std::make_shared<int>(0);
    AddNumberOption(*command, "--depth", "D", *depth, kDepthRange, "only this depth", "2, 3 and 4");
    AddNumberOption(*command, "--runs", "N", options->runs, kRunsRange, "time each search N times");
    command->add_flag("--compare", options->compare,
                      "also run the reference search, print the speed ratios, and exit with "
                      "status 1 if the two disagree anywhere (at depth 4 the reference takes "
                      "minutes, and on the scattered boards hours)");
    AddNumberOption(*command, "--reference-runs", "N", options->reference_runs, kRunsRange,
                    "time each reference search N times");
    // Declared outside the conditional part because the callback captures it in every build.
    auto clock_level = std::make_shared<int>(3);
#ifdef MENRAK_PROTOCOL
    command->add_flag("--clock", options->clock,
                      "instead, time the protocol mode's answers at Level 3 on the slowest "
                      "positions known, under managers' time limits, and the exit after END "
                      "(once each unless --runs is given); exit with status 1 when one is late");
    AddNumberOption(*command, "--level", "L", *clock_level, NumberRange{1, 4},
                    "with --clock: the level of the protocol mode timed");
#endif
    command->callback([command, options, depth, clock_level, &status] {
        // The choice is made on a copy, leaving the parsed options as they were.
        BenchOptions chosen = *options;
        if (command->count("--depth") > 0) chosen.depths = {*depth};
#ifdef MENRAK_PROTOCOL
        // Counting the option tells a given --level 3 from the default 3.
        if (command->count("--level") > 0 && !chosen.clock) UsageFault("--level needs --clock");
        if (chosen.clock) {
            // The default of 5 runs is meant for searches; the clock check takes 1 unless --runs
            // was given.
            status = RunClockCheck(command->count("--runs") > 0 ? chosen.runs : 1, *clock_level);
            return;
        }
#endif
        status = RunBench(chosen);
    });
    return command;
}

}  // namespace menrak
