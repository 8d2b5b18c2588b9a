#pragma once

#include "strong/position.h"

// What the search asks of an evaluation: the worth of a quiet position for its side to move, in
// the search's score units (inside kWinThreshold: wins and losses are the search's business). The
// alpha-beta tells it of every stone it places and takes back, so that one keeping sums of its own
// (a learned one, say) can follow the position step by step; the threat searches and the
// principal variation place and take back stones in between without telling it, and ask it
// nothing until the position is as it was. The search knows nothing else of it.

namespace menrak::strong {

class Evaluator {
  public:
    virtual ~Evaluator() = default;

    // The search starts on position, loaded whole. An evaluation that reads all it needs from the
    // position itself keeps nothing and leaves these three as they are.
    virtual void Reset(const Position&) {}
    // A stone has just been placed on cell, or taken back from it.
    virtual void Played(const Position&, int) {}
    virtual void Undone(const Position&, int) {}

    // The worth of position for its side to move: above 0 is good for it.
    virtual int Evaluate(const Position& position) = 0;
};

}  // namespace menrak::strong
