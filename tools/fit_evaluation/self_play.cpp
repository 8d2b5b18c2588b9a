/*
 * Plays one game of the search against itself from a seed. A single generator draws first the
 * opening and then the node limit, so the order of the draws is part of what a seed means. The
 * game is kept twice, as a stone list for the search and as a board for the referee's judgement,
 * and both must be updated on every move.
 */
#include "tools/fit_evaluation/self_play.h"

#include <algorithm>

#include "board/rule.h"
#include "strong/position.h"
#include "strong/strong_search.h"

namespace menrak::fit {

namespace {

using strong::Combination;
using strong::GameSetup;
using strong::Stone;

// Enough for the node limits of self-play; each side's table lasts the whole game.
constexpr std::size_t kTableBytes = 4u << 20;
constexpr int kOpeningArea = 7;

PlainBoard BoardOf(const GameSetup& setup, const std::vector<Stone>& stones) {
    PlainBoard board(setup.width, setup.height);
    for (const Stone& stone : stones)
        board.set(stone.x, stone.y, stone.side);
    return board;
}

bool EitherSideHasAFivePoint(const GameSetup& setup, const std::vector<Stone>& stones, int side) {
    strong::Position position(setup);
    position.Load(stones, side);
    return position.CombinationCount(BLACK, Combination::kFive) > 0 ||
           position.CombinationCount(WHITE, Combination::kFive) > 0;
}

}  // namespace

// count must be above 0. The remainder favours small numbers very slightly, which is negligible
// for small counts against 2^64.
int DrawBelow(std::mt19937_64& random, int count) {
    // The engine's output is fixed by the standard; the distributions of the library are not.
    return static_cast<int>(random() % static_cast<std::uint64_t>(count));
}

std::vector<Stone> DrawOpening(const GameSetup& setup, std::mt19937_64& random) {
    // On a 15 x 15 board this is 7 - 3 = 4, so the area covers 4 to 10 around the centre 7.
    const int first_x = setup.width / 2 - kOpeningArea / 2;
    const int first_y = setup.height / 2 - kOpeningArea / 2;
    // An opening that leaves either side a five point is thrown away whole, and a new one with a
    // new count is drawn from the generator's continuing sequence.
    for (;;) {
        const int count = 2 + DrawBelow(random, 3);
        std::vector<Stone> stones;
        PlainBoard board(setup.width, setup.height);
        while (static_cast<int>(stones.size()) < count) {
            const int side = stones.size() % 2 == 0 ? BLACK : WHITE;
            const int x = first_x + DrawBelow(random, kOpeningArea);
            const int y = first_y + DrawBelow(random, kOpeningArea);
            if (board.at(x, y) != EMPTY) continue;
            // Rejects winning and forbidden points alike; the loop then draws another point for
            // the same side.
            if (JudgeMove(board, setup.rule, x, y, side) != MoveVerdict::kNothing) continue;
            board.set(x, y, side);
            stones.push_back({x, y, side});
        }
        const int side_to_move = count % 2 == 0 ? BLACK : WHITE;
        if (!EitherSideHasAFivePoint(setup, stones, side_to_move)) return stones;
    }
}

GameRecord PlayGame(const GameRecipe& recipe) {
    std::mt19937_64 random(recipe.seed);
    GameRecord game;
    game.setup = recipe.setup;
    game.stones = DrawOpening(recipe.setup, random);
    game.opening_stones = static_cast<int>(game.stones.size());
    // The 1 makes the maximum itself possible: 2000 to 12000 gives 10001 choices.
    const auto node_choices = static_cast<std::uint64_t>(recipe.max_nodes - recipe.min_nodes + 1);
    game.nodes = recipe.min_nodes + static_cast<std::int64_t>(random() % node_choices);

    PlainBoard board = BoardOf(recipe.setup, game.stones);
    const int points = recipe.setup.width * recipe.setup.height;
    // A limit above the number of points is cut to it, so the loop below ends on a full board at
    // the latest.
    const int move_limit = recipe.move_limit > 0 ? std::min(recipe.move_limit, points) : points;
    strong::StrongSearch black_search(kTableBytes);
    strong::StrongSearch white_search(kTableBytes);
    strong::StrongLimits limits;
    limits.nodes = game.nodes;
    int side = game.opening_stones % 2 == 0 ? BLACK : WHITE;
    for (;;) {
        const int stones = static_cast<int>(game.stones.size());
        // Tested before the search is asked, so it never has to move on a full board. When the
        // limit equals the number of points, the end counts as a full board.
        if (stones >= move_limit) {
            game.winner = 0;
            game.end = stones == points ? GameEnd::kFullBoard : GameEnd::kMoveLimit;
            return game;
        }
        strong::StrongSearch& search = side == BLACK ? black_search : white_search;
        const strong::StrongResult move = search.Think(recipe.setup, game.stones, side, limits);
        if (!board.Inside(move.x, move.y) || board.at(move.x, move.y) != EMPTY) {
            game.winner = Opponent(side);
            game.end = GameEnd::kNoMove;
            return game;
        }
        // The verdict is taken while the point is still empty, as in DrawOpening. The stone is
        // recorded before the verdict is acted on, so a winning or forbidden last move is in the
        // record too.
        const MoveVerdict verdict = JudgeMove(board, recipe.setup.rule, move.x, move.y, side);
        board.set(move.x, move.y, side);
        game.stones.push_back({move.x, move.y, side});
        if (verdict == MoveVerdict::kWins) {
            game.winner = side;
            game.end = GameEnd::kFive;
            return game;
        }
        if (verdict == MoveVerdict::kForbidden) {
            game.winner = Opponent(side);
            game.end = GameEnd::kForbidden;
            return game;
        }
        side = Opponent(side);
    }
}

}  // namespace menrak::fit
