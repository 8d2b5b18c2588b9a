#include "engine/scattered_positions.h"

#include "ai/random_source.h"
#include "ai/shape_board.h"

namespace menrak {

namespace {

constexpr std::uint32_t kScatteredSeed = 20261217;
constexpr int kBoards = 10;
constexpr int kFewestStones = 10;
constexpr int kMostStones = 80;

// Whether some EMPTY point completes five, makes two fours, or a four and an open three, for
// either side.
bool HasForcedPoint(ShapeBoard& shapes, const BoardGrid& board) {
    shapes.Load(board);
    for (int side : {BLACK, WHITE}) {
        for (ShapeBoard::Flag flag :
             {ShapeBoard::kFive, ShapeBoard::kDoubleFour, ShapeBoard::kFourThree}) {
            if (shapes.FlaggedCount(side, flag) != 0) return true;
        }
    }
    return false;
}

// stones stones, black first, each on a point drawn from random among the EMPTY ones.
BoardGrid Scatter(RandomSource& random, int stones) {
    BoardGrid board;
    for (int placed = 0; placed < stones;) {
        const int point = random.NextRandom() % kPointCount;
        const int x = kFirstPoint + point / kPointsPerSide;
        const int y = kFirstPoint + point % kPointsPerSide;
        if (board[x][y] != EMPTY) continue;
        board[x][y] = placed % 2 == 0 ? BLACK : WHITE;
        ++placed;
    }
    return board;
}

std::vector<ScatteredPosition> MakePositions() {
    RandomSource random;
    random.SeedRandom(kScatteredSeed);
    std::vector<ScatteredPosition> positions;
    ShapeBoard shapes;
    for (int i = 0; i < kBoards; ++i) {
        const int stones = kFewestStones + (kMostStones - kFewestStones) * i / (kBoards - 1);
        BoardGrid board = Scatter(random, stones);
        while (HasForcedPoint(shapes, board))
            board = Scatter(random, stones);
        const std::string name = "scattered_" + std::to_string(stones);
        positions.push_back({name + "_white", WHITE, board});
        positions.push_back({name + "_black", BLACK, board});
    }
    return positions;
}

}  // namespace

const std::vector<ScatteredPosition>& ScatteredPositions() {
    static const std::vector<ScatteredPosition> positions = MakePositions();
    return positions;
}

}  // namespace menrak
