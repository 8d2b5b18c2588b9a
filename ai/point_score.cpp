#include "ai/point_score.h"

#include "ai/counters.h"

namespace menrak {

// The counters only read the board, so counting the threes once serves both three terms: at most
// one of them applies.
int ScorePoint(const BoardGrid& board, RandomSource& random, int x, int y, int side) {
    return ScoreOfCounts(CountThrees(board, x, y, side), CountFours(board, x, y, side),
                         CountTwos(board, x, y, side), [&random] { return random.NextRandom(); });
}

}  // namespace menrak
