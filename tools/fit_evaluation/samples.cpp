/*
 * Turns finished games into samples by replaying them: the opening is loaded as a whole, then each
 * later move is played on the same position after a sample is taken. SampleOf reads the counts and
 * strongest codes from the side to move's view, so the same position with the other side to move
 * swaps own and other.
 */
#include "tools/fit_evaluation/samples.h"

#include <span>

namespace menrak::fit {

bool HasFivePoint(const strong::Position& position) {
    using strong::Combination;
    return position.CombinationCount(BLACK, Combination::kFive) > 0 ||
           position.CombinationCount(WHITE, Combination::kFive) > 0;
}

Sample SampleOf(const strong::Position& position, double result) {
    using strong::Combination;
    const int mover = position.side_to_move();
    const int opponent = Opponent(mover);
    Sample sample;
    for (int code = 0; code < strong::kCombinationCount; ++code) {
        sample.own[code] = position.CombinationCount(mover, Combination(code));
        sample.other[code] = position.CombinationCount(opponent, Combination(code));
    }
    sample.best_own = static_cast<int>(position.BestCombination(mover));
    sample.best_other = static_cast<int>(position.BestCombination(opponent));
    sample.result = result;
    return sample;
}

void AddSamples(const GameRecord& game, std::vector<Sample>& samples) {
    const std::span<const strong::Stone> stones(game.stones);
    const int opening = game.opening_stones;
    strong::Position position(game.setup);
    position.Load(stones.first(opening), opening % 2 == 0 ? BLACK : WHITE);
    for (const strong::Stone& move : stones.subspan(opening)) {
        const int mover = move.side;
        if (!HasFivePoint(position)) {
            // If white won, positions with white to move get 1 and those with black to move get 0.
            const double result = game.winner == 0 ? 0.5 : game.winner == mover ? 1.0 : 0.0;
            samples.push_back(SampleOf(position, result));
        }
        // Played even when no sample was taken, since the later positions build on it.
        position.Play(strong::CellOf(move.x, move.y));
    }
}

}  // namespace menrak::fit
