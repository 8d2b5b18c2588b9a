#include "tools/fit_evaluation/samples.h"

#include <span>

#include "strong/position.h"

namespace menrak::fit {

void AddSamples(const GameRecord& game, std::vector<Sample>& samples) {
    using strong::Combination;
    const std::span<const strong::Stone> stones(game.stones);
    const int opening = game.opening_stones;
    strong::Position position(game.setup);
    position.Load(stones.first(opening), opening % 2 == 0 ? BLACK : WHITE);
    for (const strong::Stone& move : stones.subspan(opening)) {
        const int mover = move.side;
        const int opponent = Opponent(mover);
        if (position.CombinationCount(mover, Combination::kFive) == 0 &&
            position.CombinationCount(opponent, Combination::kFive) == 0) {
            Sample sample;
            for (int code = 0; code < strong::kCombinationCount; ++code) {
                sample.own[code] = position.CombinationCount(mover, Combination(code));
                sample.other[code] = position.CombinationCount(opponent, Combination(code));
            }
            sample.best_own = static_cast<int>(position.BestCombination(mover));
            sample.best_other = static_cast<int>(position.BestCombination(opponent));
            sample.result = game.winner == 0 ? 0.5 : game.winner == mover ? 1.0 : 0.0;
            samples.push_back(sample);
        }
        position.Play(strong::CellOf(move.x, move.y));
    }
}

}  // namespace menrak::fit
