// fit-evaluation: plays Level 4 against itself under each rule, fits the weights of the
// evaluation's codes to the games' results and writes them as a header, with a report.

#include <CLI/CLI.hpp>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fit_evaluation/logistic_fit.h"
#include "tools/fit_evaluation/samples.h"
#include "tools/fit_evaluation/self_play.h"
#include "tools/fit_evaluation/valued_positions.h"
#include "tools/fit_evaluation/weights_output.h"

namespace menrak::fit {
namespace {

struct Settings {
    int games = 900;
    std::uint64_t seed = 1;
    std::int64_t min_nodes = 1000;
    std::int64_t max_nodes = 6000;
    int move_limit = 0;
    int large_every = 4;
    double l2 = 0.1;
    // Positions valued by another engine; the rules they hold are fitted to them, not to games.
    std::string values;
    double value_scale = 200;
    std::string output = "strong/fitted_weights.h";

    // The settings as the options that give them, the output left out.
    std::string Command() const {
        // This text goes into both the header and the report. The values file and its scale appear
        // only when a file is given, since otherwise they have no effect on the fit.
        std::ostringstream text;
        text << "fit-evaluation --games " << games << " --seed " << seed << " --min-nodes "
             << min_nodes << " --max-nodes " << max_nodes << " --move-limit " << move_limit
             << " --large-every " << large_every << " --l2 " << l2;
        if (!values.empty()) text << " --values " << values << " --value-scale " << value_scale;
        return text.str();
    }
};

struct RulePlan {
    Rule rule;
    const char* name;
    bool has_large_board;
};
// The position in this array is the rule index used throughout: it selects the entries of by_rule
// and lines, which RuleIndex in valued_positions.cpp fills as 0 free-style, 1 standard, 2 renju.
// It also enters GameSeed, so a new order would change the games as well.
constexpr std::array<RulePlan, 3> kRules = {{
    {Rule::kFreestyle, "free-style", true},
    {Rule::kStandard, "standard", false},
    {Rule::kRenju, "renju", false},
}};
constexpr int kBoardSize = 15;
constexpr int kLargeBoardSize = 20;
// Every tenth game is held out of the fit and only scored.
constexpr int kHeldOutEvery = 10;

// A seed of its own for every game, so that any one can be played again alone.
std::uint64_t GameSeed(std::uint64_t seed, int rule_index, int game) {
    // Unsigned arithmetic wraps modulo 2^64. Rules are 1000003 apart, so with at most 1000000
    // games per rule no two games of a run share a sum, and the mixing steps below are invertible,
    // which keeps their seeds distinct.
    std::uint64_t z = seed * 0x9e3779b97f4a7c15ULL +
                      static_cast<std::uint64_t>(rule_index) * 1000003 +
                      static_cast<std::uint64_t>(game);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Fits the weights to the fitted samples and scores them on both sets.
void FitWeights(const std::vector<Sample>& fitted, const std::vector<Sample>& held_out, double l2,
                RuleFit& fit) {
    fit.fitted_positions = static_cast<int>(fitted.size());
    fit.held_out_positions = static_cast<int>(held_out.size());
    fit.weights = FitLogistic(fitted, l2);
    fit.fitted_loss = MeanLogLoss(fit.weights, fitted);
    fit.held_out_loss = MeanLogLoss(fit.weights, held_out);
}

// The fit of a rule to the values of its positions, every tenth held out.
RuleFit FitValues(const std::vector<Sample>& samples, int lines, const Settings& settings,
                  int rule_index) {
    RuleFit fit;
    fit.rule_name = kRules[rule_index].name;
    // The count is of lines read, which includes positions dropped for a five point, so it can
    // exceed the fitted and held-out positions together.
    fit.boards = std::to_string(lines) + " valued positions";
    std::vector<Sample> fitted;
    std::vector<Sample> held_out;
    // Samples 9, 19, 29 and so on are held out; with fewer than ten samples none is.
    for (std::size_t i = 0; i < samples.size(); ++i)
        (i % kHeldOutEvery == kHeldOutEvery - 1 ? held_out : fitted).push_back(samples[i]);
    FitWeights(fitted, held_out, settings.l2, fit);
    return fit;
}

// Plays all games of one rule, sorts their samples into the two sets as it goes and fits once at
// the end. Everything random in a game comes from its recipe's seed, so the game number and the
// settings determine it.
RuleFit FitRule(const Settings& settings, int rule_index) {
    const RulePlan& plan = kRules[rule_index];
    RuleFit fit;
    fit.rule_name = plan.name;
    std::vector<Sample> fitted;
    std::vector<Sample> held_out;
    int large_games = 0;
    for (int game = 0; game < settings.games; ++game) {
        GameRecipe recipe;
        // With large_every 4, games 3, 7, 11 and so on are large, 225 of 900. The test for a value
        // above 0 must come first, as it keeps a setting of 0 from reaching the remainder.
        const bool large = plan.has_large_board && settings.large_every > 0 &&
                           game % settings.large_every == settings.large_every - 1;
        const int size = large ? kLargeBoardSize : kBoardSize;
        recipe.setup = {size, size, plan.rule};
        recipe.seed = GameSeed(settings.seed, rule_index, game);
        recipe.min_nodes = settings.min_nodes;
        recipe.max_nodes = settings.max_nodes;
        recipe.move_limit = settings.move_limit;
        const GameRecord record = PlayGame(recipe);
        large_games += large ? 1 : 0;
        ++fit.games;
        fit.black_wins += record.winner == BLACK ? 1 : 0;
        fit.white_wins += record.winner == WHITE ? 1 : 0;
        // Opening stones were drawn, not chosen by the search, and are not counted as moves.
        fit.moves += static_cast<int>(record.stones.size()) - record.opening_stones;
        // A whole game goes to one set. Positions of one game resemble each other and share its
        // result, so splitting them over both sets would make the held-out loss look too good.
        AddSamples(record, game % kHeldOutEvery == kHeldOutEvery - 1 ? held_out : fitted);
        // Progress goes to the error stream and leaves standard output to the report.
        if ((game + 1) % 50 == 0 || game + 1 == settings.games) {
            std::cerr << plan.name << ": " << game + 1 << " of " << settings.games << " games, "
                      << fitted.size() + held_out.size() << " positions\n";
        }
    }
    const auto boards = [](int games, int size) {
        return std::to_string(games) + " on " + std::to_string(size) + " x " + std::to_string(size);
    };
    // For 900 free-style games with large_every 4 this gives "675 on 15 x 15, 225 on 20 x 20".
    fit.boards = boards(fit.games - large_games, kBoardSize);
    if (large_games > 0) fit.boards += ", " + boards(large_games, kLargeBoardSize);
    FitWeights(fitted, held_out, settings.l2, fit);
    return fit;
}

int Run(const Settings& settings) {
    const auto wall_start = std::chrono::steady_clock::now();
    const std::clock_t processor_start = std::clock();
    ValuedSamples valued;
    // The values are read before any game is played, so a bad file ends the run at once and not
    // after the self-play.
    if (!settings.values.empty()) {
        std::ifstream in(settings.values);
        std::string error;
        if (!in) error = "cannot read " + settings.values;
        // When the file did not open, the first test skips the read and the message set above
        // stands.
        if (!in || !ReadValuedPositions(in, settings.value_scale, valued, error)) {
            std::cerr << "fit-evaluation: " << error << "\n";
            return 1;
        }
    }
    std::array<RuleFit, 3> fits;
    for (int r = 0; r < static_cast<int>(kRules.size()); ++r) {
        // A rule without samples in the file falls back to self-play. This also happens when the
        // file has lines for the rule but each of them was dropped for a five point.
        fits[r] = valued.by_rule[r].empty()
                      ? FitRule(settings, r)
                      : FitValues(valued.by_rule[r], valued.lines[r], settings, r);
    }

    // Binary mode keeps the line ends as written on every platform.
    std::ofstream header(settings.output, std::ios::binary);
    header << WeightsHeader(fits, settings.Command());
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // stream's state tested next.
    header.close();
    if (!header) {
        std::cerr << "fit-evaluation: cannot write " << settings.output << "\n";
        return 1;
    }
    std::cout << settings.Command() << "\n";
    PrintReport(std::cout, fits);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const double processor = double(std::clock() - processor_start) / CLOCKS_PER_SEC;
    std::cout << "wrote " << settings.output << " in " << wall << " s (" << processor
              << " s of processor time)\n";
    return 0;
}

}  // namespace
}  // namespace menrak::fit

// Parses the options over the defaults of Settings and hands them to Run. The exit code is 1 when
// a file cannot be read or written and 2 for contradictory node limits; CLI11_PARSE itself returns
// for parse errors and for help.
int main(int argc, char** argv) {
    using menrak::fit::Settings;
    Settings settings;
    CLI::App program(
        "Plays Level 4 against itself under free-style, standard and renju, fits the weights of "
        "its evaluation's point codes to the games' results by logistic regression and writes "
        "them as a C++ header.",
        "fit-evaluation");
    // The upper bound must stay below the 1000003 between rules in GameSeed, or games of different
    // rules could share a seed.
    program.add_option("--games", settings.games, "games per rule")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    program.add_option("--seed", settings.seed, "seed of the openings and node limits")
        ->capture_default_str();
    // The bounds of both node options keep max - min + 1 far from overflow in PlayGame.
    program.add_option("--min-nodes", settings.min_nodes, "smallest node limit of a game's moves")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 40))
        ->capture_default_str();
    program.add_option("--max-nodes", settings.max_nodes, "largest node limit of a game's moves")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 40))
        ->capture_default_str();
    program
        .add_option("--move-limit", settings.move_limit,
                    "stones on the board that draw the game; 0: only a full board draws")
        ->check(CLI::Range(0, 1000))
        ->capture_default_str();
    program
        .add_option("--large-every", settings.large_every,
                    "every this many free-style games are played on 20 x 20; 0: none")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    // Zero is refused: a code that no sample has would leave a zero on the Hessian's diagonal, and
    // Solve would divide by it.
    program.add_option("--l2", settings.l2, "weight of the squares of the weights in the fit")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    program
        .add_option("--values", settings.values,
                    "positions valued by another engine (scripts/label-positions.py); the rules "
                    "they hold are fitted to their values instead of to self-play")
        ->check(CLI::ExistingFile);
    // The scale is a divisor in ChanceOf, so it must not be 0; a negative one would swap winning
    // and losing.
    program
        .add_option("--value-scale", settings.value_scale,
                    "the value that counts as one logit of the chance of winning")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    program.add_option("--output", settings.output, "the header to write")->capture_default_str();
    CLI11_PARSE(program, argc, argv);
    // PlayGame takes a remainder by max - min + 1, which would be 0 for a minimum one above the
    // maximum. Equal limits are fine and give every game the same limit.
    if (settings.min_nodes > settings.max_nodes) {
        std::cerr << "fit-evaluation: --min-nodes is above --max-nodes\n";
        return 2;
    }
    return menrak::fit::Run(settings);
}
