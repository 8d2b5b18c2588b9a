/*
 * Reads positions from text, one per line as board size, rule number, value and stones, and turns
 * them into samples sorted by rule. The value becomes the sample's result, a chance between 0 and
 * 1 where a self-play game would give 0, 0.5 or 1. The first bad line ends the reading with an
 * error, and samples from the lines before it stay in the output.
 */
#include "tools/fit_evaluation/valued_positions.h"

#include <cmath>
#include <sstream>

#include "strong/position.h"

namespace menrak::fit {

namespace {

// The indices must match the order of kRules in main.cpp; -1 marks an unknown rule.
int RuleIndex(int rule) {
    return rule == static_cast<int>(Rule::kFreestyle)  ? 0
           : rule == static_cast<int>(Rule::kStandard) ? 1
           : rule == static_cast<int>(Rule::kRenju)    ? 2
                                                       : -1;
}

// The chance that the side to move wins, from the value's text; false when it is none.
bool ChanceOf(const std::string& text, double value_scale, double& chance) {
    if (text == "win" || text == "loss") {
        chance = text == "win" ? 1.0 : 0.0;
        return true;
    }
    std::istringstream in(text);
    double value = 0;
    // The number must use up the whole text, so "12x" is refused.
    if (!(in >> value) || !in.eof()) return false;
    // With a scale of 200, a value of 200 gives 1 / (1 + e^-1), about 0.73, and 0 gives 0.5.
    chance = 1 / (1 + std::exp(-value / value_scale));
    return true;
}

// The stones of the rest of the line, "x,y" each, black first; false on a point off the board
// or taken twice.
bool ReadStones(std::istream& in, const strong::GameSetup& setup,
                std::vector<strong::Stone>& stones) {
    std::vector<bool> taken(static_cast<std::size_t>(setup.width * setup.height));
    std::string point;
    while (in >> point) {
        int x = 0;
        int y = 0;
        char comma = 0;
        std::istringstream read(point);
        if (!(read >> x >> comma >> y) || comma != ',' || !read.eof()) return false;
        if (x < 0 || y < 0 || x >= setup.width || y >= setup.height) return false;
        if (taken[static_cast<std::size_t>(y * setup.width + x)]) return false;
        taken[static_cast<std::size_t>(y * setup.width + x)] = true;
        // The colour follows from the stones already read: none yet means black, one means white.
        stones.push_back({x, y, stones.size() % 2 == 0 ? BLACK : WHITE});
    }
    return true;
}

}  // namespace

bool ReadValuedPositions(std::istream& in, double value_scale, ValuedSamples& samples,
                         std::string& error) {
    std::string line;
    // Blank lines are skipped but still counted, so the number in an error matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        int size = 0;
        int rule = -1;
        std::string value;
        double chance = 0;
        std::vector<strong::Stone> stones;
        fields >> size >> rule >> value;
        const int rule_index = RuleIndex(rule);
        const strong::GameSetup setup{size, size, static_cast<Rule>(rule)};
        // The order matters: the setup is checked before ReadStones sizes its table by width times
        // height.
        if (!fields || rule_index < 0 || !strong::IsSupported(setup) ||
            !ChanceOf(value, value_scale, chance) || !ReadStones(fields, setup, stones)) {
            error = "line " + std::to_string(number) + " is not a valued position: " + line;
            return false;
        }
        strong::Position position(setup);
        position.Load(stones, stones.size() % 2 == 0 ? BLACK : WHITE);
        // Counted before the five-point test, so lines covers all valid positions and by_rule only
        // those kept.
        ++samples.lines[rule_index];
        if (!HasFivePoint(position))
            samples.by_rule[rule_index].push_back(SampleOf(position, chance));
    }
    return true;
}

}  // namespace menrak::fit
