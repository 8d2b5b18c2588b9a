#include "ai/counters.h"
#include "board/direction.h"

namespace menrak {

namespace {

// One four test along d: its EMPTY cell first, then its three stone cells in one AND.
inline int Four(const BoardGrid& b, int x, int y, Direction d, int e, int s1, int s2, int s3,
                int side) {
    if (b[x + e * d.dx][y + e * d.dy] != EMPTY) return 0;
    return (b[x + s1 * d.dx][y + s1 * d.dy] & b[x + s2 * d.dx][y + s2 * d.dy] &
            b[x + s3 * d.dx][y + s3 * d.dy] & side) != 0;
}

}  // namespace

// Ten patterns, each with its EMPTY cell ahead of the point, tried along all eight directions:
// together they are the 20 ways per line of choosing the EMPTY cell of a window through the
// point, each once.
int CountFours(const BoardGrid& b, int x, int y, int s) {
    if (b[x][y] != EMPTY) return 0;
    int n = 0;
    // oXXX_
    n += Four(b, x, y, dir::E, 4, 1, 2, 3, s);
    n += Four(b, x, y, dir::SE, 4, 1, 2, 3, s);
    n += Four(b, x, y, dir::NE, 4, 1, 2, 3, s);
    n += Four(b, x, y, dir::S, 4, 1, 2, 3, s);
    n += Four(b, x, y, dir::N, 4, 1, 2, 3, s);
    n += Four(b, x, y, dir::W, 4, 1, 2, 3, s);
    n += Four(b, x, y, dir::SW, 4, 1, 2, 3, s);
    n += Four(b, x, y, dir::NW, 4, 1, 2, 3, s);
    // oXX_X
    n += Four(b, x, y, dir::E, 3, 1, 2, 4, s);
    n += Four(b, x, y, dir::SE, 3, 1, 2, 4, s);
    n += Four(b, x, y, dir::NE, 3, 1, 2, 4, s);
    n += Four(b, x, y, dir::S, 3, 1, 2, 4, s);
    n += Four(b, x, y, dir::N, 3, 1, 2, 4, s);
    n += Four(b, x, y, dir::W, 3, 1, 2, 4, s);
    n += Four(b, x, y, dir::SW, 3, 1, 2, 4, s);
    n += Four(b, x, y, dir::NW, 3, 1, 2, 4, s);
    // oX_XX
    n += Four(b, x, y, dir::E, 2, 1, 3, 4, s);
    n += Four(b, x, y, dir::SE, 2, 1, 3, 4, s);
    n += Four(b, x, y, dir::NE, 2, 1, 3, 4, s);
    n += Four(b, x, y, dir::S, 2, 1, 3, 4, s);
    n += Four(b, x, y, dir::N, 2, 1, 3, 4, s);
    n += Four(b, x, y, dir::W, 2, 1, 3, 4, s);
    n += Four(b, x, y, dir::SW, 2, 1, 3, 4, s);
    n += Four(b, x, y, dir::NW, 2, 1, 3, 4, s);
    // o_XXX
    n += Four(b, x, y, dir::E, 1, 2, 3, 4, s);
    n += Four(b, x, y, dir::SE, 1, 2, 3, 4, s);
    n += Four(b, x, y, dir::NE, 1, 2, 3, 4, s);
    n += Four(b, x, y, dir::S, 1, 2, 3, 4, s);
    n += Four(b, x, y, dir::N, 1, 2, 3, 4, s);
    n += Four(b, x, y, dir::W, 1, 2, 3, 4, s);
    n += Four(b, x, y, dir::SW, 1, 2, 3, 4, s);
    n += Four(b, x, y, dir::NW, 1, 2, 3, 4, s);
    // XoXX_
    n += Four(b, x, y, dir::E, 3, -1, 1, 2, s);
    n += Four(b, x, y, dir::SE, 3, -1, 1, 2, s);
    n += Four(b, x, y, dir::NE, 3, -1, 1, 2, s);
    n += Four(b, x, y, dir::S, 3, -1, 1, 2, s);
    n += Four(b, x, y, dir::N, 3, -1, 1, 2, s);
    n += Four(b, x, y, dir::W, 3, -1, 1, 2, s);
    n += Four(b, x, y, dir::SW, 3, -1, 1, 2, s);
    n += Four(b, x, y, dir::NW, 3, -1, 1, 2, s);
    // Xo_XX
    n += Four(b, x, y, dir::E, 1, -1, 2, 3, s);
    n += Four(b, x, y, dir::SE, 1, -1, 2, 3, s);
    n += Four(b, x, y, dir::NE, 1, -1, 2, 3, s);
    n += Four(b, x, y, dir::S, 1, -1, 2, 3, s);
    n += Four(b, x, y, dir::N, 1, -1, 2, 3, s);
    n += Four(b, x, y, dir::W, 1, -1, 2, 3, s);
    n += Four(b, x, y, dir::SW, 1, -1, 2, 3, s);
    n += Four(b, x, y, dir::NW, 1, -1, 2, 3, s);
    // XoX_X
    n += Four(b, x, y, dir::E, 2, -1, 1, 3, s);
    n += Four(b, x, y, dir::SE, 2, -1, 1, 3, s);
    n += Four(b, x, y, dir::NE, 2, -1, 1, 3, s);
    n += Four(b, x, y, dir::S, 2, -1, 1, 3, s);
    n += Four(b, x, y, dir::N, 2, -1, 1, 3, s);
    n += Four(b, x, y, dir::W, 2, -1, 1, 3, s);
    n += Four(b, x, y, dir::SW, 2, -1, 1, 3, s);
    n += Four(b, x, y, dir::NW, 2, -1, 1, 3, s);
    // XXoX_
    n += Four(b, x, y, dir::E, 2, -2, -1, 1, s);
    n += Four(b, x, y, dir::SE, 2, -2, -1, 1, s);
    n += Four(b, x, y, dir::NE, 2, -2, -1, 1, s);
    n += Four(b, x, y, dir::S, 2, -2, -1, 1, s);
    n += Four(b, x, y, dir::N, 2, -2, -1, 1, s);
    n += Four(b, x, y, dir::W, 2, -2, -1, 1, s);
    n += Four(b, x, y, dir::SW, 2, -2, -1, 1, s);
    n += Four(b, x, y, dir::NW, 2, -2, -1, 1, s);
    // XXo_X
    n += Four(b, x, y, dir::E, 1, -2, -1, 2, s);
    n += Four(b, x, y, dir::SE, 1, -2, -1, 2, s);
    n += Four(b, x, y, dir::NE, 1, -2, -1, 2, s);
    n += Four(b, x, y, dir::S, 1, -2, -1, 2, s);
    n += Four(b, x, y, dir::N, 1, -2, -1, 2, s);
    n += Four(b, x, y, dir::W, 1, -2, -1, 2, s);
    n += Four(b, x, y, dir::SW, 1, -2, -1, 2, s);
    n += Four(b, x, y, dir::NW, 1, -2, -1, 2, s);
    // XXXo_
    n += Four(b, x, y, dir::E, 1, -3, -2, -1, s);
    n += Four(b, x, y, dir::SE, 1, -3, -2, -1, s);
    n += Four(b, x, y, dir::NE, 1, -3, -2, -1, s);
    n += Four(b, x, y, dir::S, 1, -3, -2, -1, s);
    n += Four(b, x, y, dir::N, 1, -3, -2, -1, s);
    n += Four(b, x, y, dir::W, 1, -3, -2, -1, s);
    n += Four(b, x, y, dir::SW, 1, -3, -2, -1, s);
    n += Four(b, x, y, dir::NW, 1, -3, -2, -1, s);
    return n;
}

}  // namespace menrak
