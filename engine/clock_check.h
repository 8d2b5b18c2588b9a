#pragma once

namespace menrak {

// `menrak-engine bench --clock`: how the protocol mode keeps a manager's clock. The program runs
// itself as a brain at level (3 unless told), as a manager would, on the slowest positions we know
// (bench/positions/clock_set.txt) under the time limits managers use, and prints every answer's
// time against its limit, then how long the program takes to exit after END arrives in the middle
// of a search. runs: how many times each is tried. Returns 1 when an answer came later than its
// limit plus kClockToleranceMs or an exit took longer than kEndLimitMs, else 0. It also times
// every answer of whole games between two such brains.
int RunClockCheck(int runs, int level = 3);

inline constexpr int kClockToleranceMs = 5;
inline constexpr int kEndLimitMs = 50;

}  // namespace menrak
