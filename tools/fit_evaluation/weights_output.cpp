#include "tools/fit_evaluation/weights_output.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <vector>

namespace menrak::fit {

namespace {

using strong::Combination;
using strong::kCombinationCount;

constexpr std::size_t kLineWidth = 100;

// Text as comment lines of at most kLineWidth characters, broken between words.
std::string Comment(const std::string& text) {
    std::istringstream words(text);
    std::string result;
    std::string line = "//";
    for (std::string word; words >> word;) {
        if (line.size() + 1 + word.size() > kLineWidth) {
            result += line + "\n";
            line = "//";
        }
        line += " " + word;
    }
    return result + line + "\n";
}

std::string Row(const std::array<double, kCombinationCount>& weights) {
    std::string row = "{";
    for (int c = 0; c < kCombinationCount; ++c) {
        if (c > 0) row += ", ";
        row += std::to_string(ScoreUnits(weights[c]));
    }
    return row + "}";
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int ScoreUnits(double logit_weight) {
    return static_cast<int>(std::lround(logit_weight * kScorePerLogit));
}

std::string WeightsHeader(std::span<const RuleFit, 3> fits, const std::string& command) {
    int games = 0;
    int positions = 0;
    for (const RuleFit& fit : fits) {
        games += fit.games;
        positions += fit.fitted_positions;
    }
    std::string codes;
    for (int c = 0; c < kCombinationCount; ++c)
        codes += std::string(c > 0 ? ", " : "") + CombinationName(Combination(c));

    std::string text = "#pragma once\n\n";
    // A rule fitted to valued positions says so in its row.
    text += Comment("Made by `" + command + "` (scripts/fit-evaluation.sh) from " +
                    std::to_string(games) + " games of Level 4 against itself and " +
                    std::to_string(positions) +
                    " of their positions (those of every tenth game held out). Do not edit it by "
                    "hand: run the script again.");
    text += "//\n";
    text += Comment(
        "The evaluation of a position is the sum over the codes c of own[c] times the number of "
        "empty points with code c for the side to move, less other[c] times that number for its "
        "opponent, plus best_own[the side to move's strongest code] less best_other[its "
        "opponent's], in score units: kScorePerLogit of them are one logit of the chance that "
        "the side to move wins, as a logistic regression on the games' results found it.");
    text += "\n#include \"strong/combination.h\"\n\nnamespace menrak::strong {\n\n";
    text += "// Score units per logit of the side to move's chance of winning.\n";
    text += "constexpr int kScorePerLogit = " + std::to_string(kScorePerLogit) + ";\n\n";
    text += "struct FittedWeights {\n";
    text += "    int own[kCombinationCount];\n";
    text += "    int other[kCombinationCount];\n";
    text += "    int best_own[kCombinationCount];\n";
    text += "    int best_other[kCombinationCount];\n";
    text += "};\n\n";
    text += "// By rule: 0 free-style, 1 standard, 2 renju.\n";
    text += Comment("Each row by code: " + codes + ".");
    text += "// clang-format off\n";
    text += "constexpr FittedWeights kFittedWeights[3] = {\n";
    for (const RuleFit& fit : fits) {
        const std::string source =
            fit.games > 0 ? std::to_string(fit.games) + " games (" + fit.boards + ")" : fit.boards;
        text += "    // " + std::string(fit.rule_name) + ": " + source + ", " +
                std::to_string(fit.fitted_positions) + " positions fitted, " +
                std::to_string(fit.held_out_positions) + " held out\n";
        text += "    {" + Row(fit.weights.own) + ",\n";
        text += "     " + Row(fit.weights.other) + ",\n";
        text += "     " + Row(fit.weights.best_own) + ",\n";
        text += "     " + Row(fit.weights.best_other) + "},\n";
    }
    text += "};\n";
    text += "// clang-format on\n";
    text += "\n}  // namespace menrak::strong\n";
    return text;
}

void PrintReport(std::ostream& out, std::span<const RuleFit, 3> fits) {
    for (const RuleFit& fit : fits) {
        const int draws = fit.games - fit.black_wins - fit.white_wins;
        if (fit.games > 0) {
            out << fit.rule_name << ": " << fit.games << " games (" << fit.boards << "), black won "
                << fit.black_wins << ", white " << fit.white_wins << ", drawn " << draws << "; "
                << Format("%.1f", double(fit.moves) / fit.games)
                << " moves a game after the opening\n";
        } else {
            out << fit.rule_name << ": " << fit.boards << "\n";
        }
        out << "  positions: " << fit.fitted_positions << " fitted, " << fit.held_out_positions
            << " held out\n";
        out << "  code               own  other  best own  best other   (score units)\n";
        for (int c = 1; c < kCombinationCount; ++c) {
            char line[128];
            std::snprintf(line, sizeof line, "  %-15s %6d %6d %9d %11d\n",
                          CombinationName(Combination(c)), ScoreUnits(fit.weights.own[c]),
                          ScoreUnits(fit.weights.other[c]), ScoreUnits(fit.weights.best_own[c]),
                          ScoreUnits(fit.weights.best_other[c]));
            out << line;
        }
        out << "  log-loss: fitted " << Format("%.4f", fit.fitted_loss) << ", held out "
            << (fit.held_out_positions > 0 ? Format("%.4f", fit.held_out_loss) : "none")
            << ", a constant 0.5 " << Format("%.4f", std::numbers::ln2) << "\n";
    }
}

}  // namespace menrak::fit
