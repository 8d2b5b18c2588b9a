#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "strong/game_setup.h"

// Level 4 against itself on a node limit, so that a game depends on its seed alone: the seed
// draws the opening and the node limit, and every move follows from them.

namespace menrak::fit {

struct GameRecipe {
    strong::GameSetup setup;
    std::uint64_t seed = 0;
    // The node limit of every move of a game, drawn from this range once per game.
    std::int64_t min_nodes = 2000;
    std::int64_t max_nodes = 12000;
    // The game is drawn once this many stones are on the board; 0: only a full board draws.
    int move_limit = 0;
};

enum class GameEnd {
    kFive,       // the winner made a five
    kForbidden,  // black played a point the renju rule forbids and lost
    kNoMove,     // the side to move found no point to play and lost
    kFullBoard,  // drawn
    kMoveLimit,  // drawn
};

struct GameRecord {
    strong::GameSetup setup;
    // The opening's stones first, then every move played, sides alternating.
    std::vector<strong::Stone> stones;
    int opening_stones = 0;
    std::int64_t nodes = 0;  // the node limit of every move
    int winner = 0;          // BLACK, WHITE or 0 for a draw
    GameEnd end = GameEnd::kFullBoard;
};

// A number from 0 to count - 1, the same on every platform for the same engine state.
int DrawBelow(std::mt19937_64& random, int count);

// An opening of 2 to 4 stones, black's first and the sides alternating, on points of the board's
// centre 7 x 7: no stone makes a five or is forbidden, and neither side may make a five next.
// The board must be 7 x 7 or larger.
std::vector<strong::Stone> DrawOpening(const strong::GameSetup& setup, std::mt19937_64& random);

// Plays the game the recipe describes to its end, every move judged by the rule as a referee
// judges it.
GameRecord PlayGame(const GameRecipe& recipe);

}  // namespace menrak::fit
