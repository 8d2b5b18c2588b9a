#include "ai/point_score.h"

#include "ai/counters.h"

namespace menrak {

// The terms are computed, and their noise drawn, in a fixed order: double three, single four,
// single three, then twos with the noise that is always drawn. The threes are counted twice,
// before and after the fours; the board does not change in between, so at most one of the two
// three terms draws.
int ScorePoint(const BoardGrid& board, RandomSource& random, int x, int y, int side) {
    int score = 0;
    int threes = CountThrees(board, x, y, side);
    if (threes >= 2) score += 200000 + random.NextRandom() % 10000;
    const int fours = CountFours(board, x, y, side);
    if (fours == 1) score += 100000 + random.NextRandom() % 10000;
    threes = CountThrees(board, x, y, side);
    if (threes == 1) score += 90000 + random.NextRandom() % 1000;
    const int twos = CountTwos(board, x, y, side);
    score += 500 * twos + random.NextRandom() % 100;
    return score;
}

}  // namespace menrak
