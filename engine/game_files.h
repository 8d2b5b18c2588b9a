#pragma once

#include <string>

#include "engine/referee.h"

// A refereed game as files: SGF for game viewers, and the plain list of moves that tournaments
// keep.

namespace menrak {

// The game as SGF: the root holds the game (GM[4]), the board size, the players (each engine's
// name and command), the result (RE: B+ or W+ for a five, +T for a timeout, +F for a forfeit by
// a forbidden, illegal or missing move, 0 for a draw, Void when neither engine started) and a
// comment saying the rule, how many moves the opening placed and how the game ended; then every
// move, the opening's first, as B[..] and W[..] with the column letter first ('a' is 0).
std::string GameAsSgf(const GameRecord& record, const RefereeSettings& settings,
                      const std::string& black, const std::string& white);

// Every move, the opening's first, one "x,y" a line in the protocol's 0-based coordinates.
std::string GameAsMoveList(const GameRecord& record);

}  // namespace menrak
