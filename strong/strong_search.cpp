#include "strong/strong_search.h"

#include <bitset>
#include <vector>

#include "strong/evaluator.h"
#include "strong/position.h"
#include "strong/search_worker.h"
#include "strong/transposition_table.h"

namespace menrak::strong {

StrongSearch::StrongSearch(std::size_t table_bytes)
    : table_(std::make_unique<TranspositionTable>(table_bytes)),
      worker_(std::make_unique<SearchWorker>()) {}

StrongSearch::~StrongSearch() = default;

void StrongSearch::ResizeTable(std::size_t bytes) {
    table_ = std::make_unique<TranspositionTable>(bytes);
}

void StrongSearch::SetEvaluator(std::unique_ptr<Evaluator> evaluator) {
    worker_->SetEvaluator(std::move(evaluator));
}

std::size_t StrongSearch::table_bytes() const {
    return table_->bytes();
}

StrongResult StrongSearch::Think(const BoardGrid& board, int side, const StrongLimits& limits) {
    std::vector<Stone> stones;
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (board[x][y] == BLACK || board[x][y] == WHITE)
                stones.push_back({x - kFirstPoint, y - kFirstPoint, board[x][y]});
        }
    }
    StrongResult result = Think(GameSetup{}, stones, side, limits);
    const bool found = result.x >= 0;
    result.x = found ? result.x + kFirstPoint : 0;
    result.y = found ? result.y + kFirstPoint : 0;
    return result;
}

StrongResult StrongSearch::Think(const PlainBoard& board, Rule rule, int side,
                                 const StrongLimits& limits) {
    std::vector<Stone> stones;
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            if (board.at(x, y) == BLACK || board.at(x, y) == WHITE)
                stones.push_back({x, y, board.at(x, y)});
        }
    }
    return Think(GameSetup{board.width, board.height, rule}, stones, side, limits);
}

StrongResult StrongSearch::Think(const GameSetup& setup, std::span<const Stone> stones, int side,
                                 const StrongLimits& limits) {
    const StrongResult none{-1, -1, 0, 0, 0, "none"};
    if (!IsSupported(setup)) return none;
    std::bitset<kCellCount> taken;
    for (const Stone& stone : stones) {
        const bool inside =
            stone.x >= 0 && stone.x < setup.width && stone.y >= 0 && stone.y < setup.height;
        if (!inside || (stone.side != BLACK && stone.side != WHITE) ||
            taken[CellOf(stone.x, stone.y)])
            return none;
        taken[CellOf(stone.x, stone.y)] = true;
    }
    if (setup != table_setup_) {
        table_->Clear();
        table_setup_ = setup;
    }
    return worker_->Think(*table_, setup, stones, side, limits);
}

}  // namespace menrak::strong
