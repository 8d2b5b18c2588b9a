#pragma once

#include <vector>

namespace menrak {

// A position that `menrak-engine bench` searches: the board in the text of board/board_text.h
// and the side to move.
struct BenchPosition {
    const char* name;
    int side;
    const char* board;
};

// The fixed set of bench/positions/set.txt, compiled in so that the benchmark runs from anywhere
// and its signature never depends on files beside the program.
const std::vector<BenchPosition>& BenchPositions();

// The slowest positions we know for the search at Level 3 (bench/positions/clock_set.txt):
// `bench --clock` times the protocol mode's answers on them.
const std::vector<BenchPosition>& ClockPositions();

}  // namespace menrak
