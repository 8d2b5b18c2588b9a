#include "engine/bench_positions.h"

#include "board/board.h"

namespace menrak {

const std::vector<BenchPosition>& BenchPositions() {
    static const std::vector<BenchPosition> positions = {
// Written by the build from bench/positions/set.txt and the board files it names.
#include "engine/bench_position_files.inc"
    };
    return positions;
}

const std::vector<BenchPosition>& ClockPositions() {
    static const std::vector<BenchPosition> positions = {
// Written by the build from bench/positions/clock_set.txt.
#include "engine/clock_position_files.inc"
    };
    return positions;
}

}  // namespace menrak
