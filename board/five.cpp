#include "board/five.h"

namespace menrak {

namespace {

// One window of five cells starting at (x, y) and running along (dx, dy): its first cell is
// compared first, then the fifth, fourth, third and second.
bool WindowHolds(const BoardGrid& b, int x, int y, int dx, int dy, int side) {
    if (b[x][y] != side) return false;
    for (int k = 4; k >= 1; --k) {
        if (b[x + k * dx][y + k * dy] != side) return false;
    }
    return true;
}

// The four cells at steps a, b, c, d from (x, y) along (dx, dy) all hold side.
bool AllHold(const BoardGrid& bd, int x, int y, int dx, int dy, int a, int b, int c, int d,
             int side) {
    return (bd[x + a * dx][y + a * dy] & bd[x + b * dx][y + b * dy] & bd[x + c * dx][y + c * dy] &
            bd[x + d * dx][y + d * dy] & side) != 0;
}

}  // namespace

bool HasFive(const BoardGrid& b, int side) {
    for (int x = 4; x <= 22; ++x) {  // vertical
        for (int y = 4; y <= 18; ++y) {
            if (WindowHolds(b, x, y, 0, 1, side)) return true;
        }
    }
    for (int x = 4; x <= 18; ++x) {  // diagonal
        for (int y = 4; y <= 18; ++y) {
            if (WindowHolds(b, x, y, 1, 1, side)) return true;
        }
    }
    for (int x = 4; x <= 18; ++x) {  // horizontal
        for (int y = 4; y <= 22; ++y) {
            if (WindowHolds(b, x, y, 1, 0, side)) return true;
        }
    }
    for (int x = 8; x <= 22; ++x) {  // anti-diagonal
        for (int y = 4; y <= 18; ++y) {
            if (WindowHolds(b, x, y, -1, 1, side)) return true;
        }
    }
    return false;
}

// 24 fixed tests: P at the end of a window along each of the eight directions, P second in the
// window along each direction, and P in the middle (each line's middle window tried twice).
bool MakesFive(const BoardGrid& b, int x, int y, int s) {
    if (b[x][y] != EMPTY) return false;
    // oXXXX along W, NW, SW, N, S, E, NE, SE
    if (AllHold(b, x, y, -1, 0, 1, 2, 3, 4, s)) return true;
    if (AllHold(b, x, y, -1, -1, 1, 2, 3, 4, s)) return true;
    if (AllHold(b, x, y, -1, 1, 1, 2, 3, 4, s)) return true;
    if (AllHold(b, x, y, 0, -1, 1, 2, 3, 4, s)) return true;
    if (AllHold(b, x, y, 0, 1, 1, 2, 3, 4, s)) return true;
    if (AllHold(b, x, y, 1, 0, 1, 2, 3, 4, s)) return true;
    if (AllHold(b, x, y, 1, -1, 1, 2, 3, 4, s)) return true;
    if (AllHold(b, x, y, 1, 1, 1, 2, 3, 4, s)) return true;
    // XoXXX
    if (AllHold(b, x, y, -1, 0, -1, 1, 2, 3, s)) return true;
    if (AllHold(b, x, y, -1, -1, -1, 1, 2, 3, s)) return true;
    if (AllHold(b, x, y, -1, 1, -1, 1, 2, 3, s)) return true;
    if (AllHold(b, x, y, 0, -1, -1, 1, 2, 3, s)) return true;
    if (AllHold(b, x, y, 0, 1, -1, 1, 2, 3, s)) return true;
    if (AllHold(b, x, y, 1, 0, -1, 1, 2, 3, s)) return true;
    if (AllHold(b, x, y, 1, -1, -1, 1, 2, 3, s)) return true;
    if (AllHold(b, x, y, 1, 1, -1, 1, 2, 3, s)) return true;
    // XXoXX
    if (AllHold(b, x, y, -1, 0, -2, -1, 1, 2, s)) return true;
    if (AllHold(b, x, y, -1, -1, -2, -1, 1, 2, s)) return true;
    if (AllHold(b, x, y, -1, 1, -2, -1, 1, 2, s)) return true;
    if (AllHold(b, x, y, 0, -1, -2, -1, 1, 2, s)) return true;
    if (AllHold(b, x, y, 0, 1, -2, -1, 1, 2, s)) return true;
    if (AllHold(b, x, y, 1, 0, -2, -1, 1, 2, s)) return true;
    if (AllHold(b, x, y, 1, -1, -2, -1, 1, 2, s)) return true;
    if (AllHold(b, x, y, 1, 1, -2, -1, 1, 2, s)) return true;
    return false;
}

}  // namespace menrak
