#pragma once

#include <array>
#include <istream>
#include <string>
#include <vector>

#include "tools/fit_evaluation/samples.h"

// Positions with the value another engine gave them, as scripts/label-positions.py writes them,
// one a line: `size rule value x,y x,y ...`, the stones in the order played, black first; the
// value for the side to move, a number or `win` or `loss`. A value v counts as the chance
// 1 / (1 + e^(-v / value_scale)) that the side to move wins, a win as 1 and a loss as 0: the
// samples of a fit to the values instead of the games' results.

namespace menrak::fit {

// The samples by rule (0 free-style, 1 standard, 2 renju) with the lines read of each. Positions
// where a side has a point that makes a five are left out, as in self-play.
struct ValuedSamples {
    std::array<std::vector<Sample>, 3> by_rule;
    std::array<int, 3> lines{};
};

// Reads every line of in; on a line that is not a position of a supported board, with its stones
// on points of their own, returns false with error naming the line.
bool ReadValuedPositions(std::istream& in, double value_scale, ValuedSamples& samples,
                         std::string& error);

}  // namespace menrak::fit
