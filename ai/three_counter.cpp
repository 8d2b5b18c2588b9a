#include "ai/counters.h"
#include "board/direction.h"

namespace menrak {

namespace {

// One three test along d: its EMPTY cells one after another, then its two stone cells in one AND.
inline int Three(const BoardGrid& b, int x, int y, Direction d, int e1, int e2, int s1, int s2,
                 int side) {
    if (b[x + e1 * d.dx][y + e1 * d.dy] != EMPTY) return 0;
    if (b[x + e2 * d.dx][y + e2 * d.dy] != EMPTY) return 0;
    return (b[x + s1 * d.dx][y + s1 * d.dy] & b[x + s2 * d.dx][y + s2 * d.dy] & side) != 0;
}

inline int Three(const BoardGrid& b, int x, int y, Direction d, int e1, int e2, int e3, int s1,
                 int s2, int side) {
    if (b[x + e1 * d.dx][y + e1 * d.dy] != EMPTY) return 0;
    if (b[x + e2 * d.dx][y + e2 * d.dy] != EMPTY) return 0;
    if (b[x + e3 * d.dx][y + e3 * d.dy] != EMPTY) return 0;
    return (b[x + s1 * d.dx][y + s1 * d.dy] & b[x + s2 * d.dx][y + s2 * d.dy] & side) != 0;
}

}  // namespace

// The three shapes with the point as each of their three stones, on each of the four lines:
// 36 tests, each (line, shape, place of the point) once. _XoX_ reads the same both ways, so it
// is tried once per line.
int CountThrees(const BoardGrid& b, int x, int y, int s) {
    if (b[x][y] != EMPTY) return 0;
    int n = 0;
    // _oXX_
    n += Three(b, x, y, dir::E, -1, 3, 1, 2, s);
    n += Three(b, x, y, dir::SE, -1, 3, 1, 2, s);
    n += Three(b, x, y, dir::NE, -1, 3, 1, 2, s);
    n += Three(b, x, y, dir::S, -1, 3, 1, 2, s);
    n += Three(b, x, y, dir::N, -1, 3, 1, 2, s);
    n += Three(b, x, y, dir::W, -1, 3, 1, 2, s);
    n += Three(b, x, y, dir::SW, -1, 3, 1, 2, s);
    n += Three(b, x, y, dir::NW, -1, 3, 1, 2, s);
    // _XoX_, once on each line
    n += Three(b, x, y, dir::E, -2, 2, -1, 1, s);
    n += Three(b, x, y, dir::S, -2, 2, -1, 1, s);
    n += Three(b, x, y, dir::SE, -2, 2, -1, 1, s);
    n += Three(b, x, y, dir::NE, -2, 2, -1, 1, s);
    // _oX_X_
    n += Three(b, x, y, dir::E, -1, 2, 4, 1, 3, s);
    n += Three(b, x, y, dir::SE, -1, 2, 4, 1, 3, s);
    n += Three(b, x, y, dir::NE, -1, 2, 4, 1, 3, s);
    n += Three(b, x, y, dir::S, -1, 2, 4, 1, 3, s);
    n += Three(b, x, y, dir::N, -1, 2, 4, 1, 3, s);
    n += Three(b, x, y, dir::W, -1, 2, 4, 1, 3, s);
    n += Three(b, x, y, dir::SW, -1, 2, 4, 1, 3, s);
    n += Three(b, x, y, dir::NW, -1, 2, 4, 1, 3, s);
    // _o_XX_
    n += Three(b, x, y, dir::E, -1, 1, 4, 2, 3, s);
    n += Three(b, x, y, dir::SE, -1, 1, 4, 2, 3, s);
    n += Three(b, x, y, dir::NE, -1, 1, 4, 2, 3, s);
    n += Three(b, x, y, dir::S, -1, 1, 4, 2, 3, s);
    n += Three(b, x, y, dir::N, -1, 1, 4, 2, 3, s);
    n += Three(b, x, y, dir::W, -1, 1, 4, 2, 3, s);
    n += Three(b, x, y, dir::SW, -1, 1, 4, 2, 3, s);
    n += Three(b, x, y, dir::NW, -1, 1, 4, 2, 3, s);
    // _Xo_X_
    n += Three(b, x, y, dir::E, -2, 1, 3, -1, 2, s);
    n += Three(b, x, y, dir::SE, -2, 1, 3, -1, 2, s);
    n += Three(b, x, y, dir::NE, -2, 1, 3, -1, 2, s);
    n += Three(b, x, y, dir::S, -2, 1, 3, -1, 2, s);
    n += Three(b, x, y, dir::N, -2, 1, 3, -1, 2, s);
    n += Three(b, x, y, dir::W, -2, 1, 3, -1, 2, s);
    n += Three(b, x, y, dir::SW, -2, 1, 3, -1, 2, s);
    n += Three(b, x, y, dir::NW, -2, 1, 3, -1, 2, s);
    return n;
}

}  // namespace menrak
