#pragma once

#include <array>

#include "strong/point_shapes.h"
#include "strong/position.h"

// One pass over the points worth a move (the empty ones near stones) that tells, for the side to
// move and its opponent, what a stone on each would make: every search node starts from it.

namespace menrak::strong {

struct Candidate {
    int cell = 0;
    PointShapes own;      // for the side to move
    PointShapes other;    // for its opponent
    int own_value = 0;    // PointValue of own
    int other_value = 0;  // PointValue of other
    int order = 0;        // attack and defence together: higher is tried first
    // The side to move may not play here (black under renju); own is then empty.
    bool forbidden = false;
};

// Higher order first; on equal orders the lower cell, so that any sort gives the same order.
inline bool RanksBefore(const Candidate& a, const Candidate& b) {
    return a.order != b.order ? a.order > b.order : a.cell < b.cell;
}

// Black's shapes count for nothing on the points forbidden to black: neither side needs to
// reckon with a stone there.
struct BoardScan {
    std::array<Candidate, kMaxPointCount> items;
    int size = 0;
    int own_five = -1;             // a point where the side to move completes five, or -1
    int other_five_count = 0;      // the points where the opponent completes five
    int other_five = -1;           // one of them that the side to move may play, or -1
    int own_winning_four = -1;     // a point giving the side to move an unstoppable four, or -1
    bool other_threatens = false;  // the opponent has a point that makes a winning four

    // The opponent has a five the side to move cannot stop: two points, or one it may not play.
    bool OtherFiveUnstoppable() const {
        return other_five_count >= 2 || (other_five_count == 1 && other_five < 0);
    }
};

void ScanBoard(const Position& position, BoardScan& scan);

// Puts the count best ranked cells of scan first, in rank order.
void SortByOrder(BoardScan& scan, int count = kMaxPointCount);

}  // namespace menrak::strong
