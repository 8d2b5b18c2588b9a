#include "ai/counters.h"
#include "board/direction.h"

namespace menrak {

namespace {

// _oX_ along d: the far end cell, then the cell behind the point, then the stone.
inline int PairTwo(const BoardGrid& b, int x, int y, Direction d, int side) {
    if (b[x + 2 * d.dx][y + 2 * d.dy] != EMPTY) return 0;
    if (b[x - d.dx][y - d.dy] != EMPTY) return 0;
    return (b[x + d.dx][y + d.dy] & side) != 0;
}

// _o_X_ along d: the far end cell, the gap, the cell behind the point, then the stone.
inline int SplitTwo(const BoardGrid& b, int x, int y, Direction d, int side) {
    if (b[x + 3 * d.dx][y + 3 * d.dy] != EMPTY) return 0;
    if (b[x + d.dx][y + d.dy] != EMPTY) return 0;
    if (b[x - d.dx][y - d.dy] != EMPTY) return 0;
    return (b[x + 2 * d.dx][y + 2 * d.dy] & side) != 0;
}

}  // namespace

// Both shapes with the point at either end, on each of the four lines: 16 tests.
int CountTwos(const BoardGrid& b, int x, int y, int s) {
    if (b[x][y] != EMPTY) return 0;
    int n = 0;
    // _oX_ along W, NW, SW, S, N, E, SE, NE
    n += PairTwo(b, x, y, dir::W, s);
    n += PairTwo(b, x, y, dir::NW, s);
    n += PairTwo(b, x, y, dir::SW, s);
    n += PairTwo(b, x, y, dir::S, s);
    n += PairTwo(b, x, y, dir::N, s);
    n += PairTwo(b, x, y, dir::E, s);
    n += PairTwo(b, x, y, dir::SE, s);
    n += PairTwo(b, x, y, dir::NE, s);
    // _o_X_ along W, SW, NW, S, N, E, SE, NE
    n += SplitTwo(b, x, y, dir::W, s);
    n += SplitTwo(b, x, y, dir::SW, s);
    n += SplitTwo(b, x, y, dir::NW, s);
    n += SplitTwo(b, x, y, dir::S, s);
    n += SplitTwo(b, x, y, dir::N, s);
    n += SplitTwo(b, x, y, dir::E, s);
    n += SplitTwo(b, x, y, dir::SE, s);
    n += SplitTwo(b, x, y, dir::NE, s);
    return n;
}

}  // namespace menrak
