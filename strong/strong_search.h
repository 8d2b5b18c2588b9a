#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/board.h"
#include "board/rule.h"
#include "strong/game_setup.h"
#include "strong/score.h"
#include "strong/search_budget.h"

// Level 4: a search written for strength. It plays a five, blocks one, then looks for a win by
// threats (fours, then threes and fours), and otherwise searches alpha-beta with iterative
// deepening on the points that line patterns rank highest, with a transposition table, leaving
// out moves after which the opponent wins by fours. It deepens until its nodes or its time are
// spent and answers with the best move of the deepest search it finished.

namespace menrak::strong {

class Evaluator;
class SearchWorker;
class TranspositionTable;

// What one finished iteration of the alpha-beta search found: its depth, the value of its best
// move for the side to move, the nodes counted so far, and the principal variation (the best
// move, then the best answers the table holds) as points counted from 0 at the top left.
struct DepthReport {
    int depth = 0;
    int score = 0;
    std::int64_t nodes = 0;
    std::vector<Stone> pv;  // side alternates from the side to move
};

struct StrongLimits {
    // Every node counted, the threat search's too: the same limit on the same position gives
    // the same move.
    std::int64_t nodes = SearchBudget::kNoLimit;
    // When to answer at the latest; none for no clock.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Asked now and then; true ends the search as the deadline does.
    std::function<bool()> should_stop;
    // Told after every finished iteration; may be empty.
    std::function<void(const DepthReport&)> on_depth;
};

struct StrongResult {
    // The point: from Think on a BoardGrid in its coordinates, (0, 0) when there is none; from
    // Think on a GameSetup counted from 0, (-1, -1) when there is none.
    int x = 0;
    int y = 0;
    int score =
        0;  // for the side to move; beyond kWinScore - 1000 a win, below its negative a loss
    int depth = 0;  // the deepest alpha-beta search finished, 0 when none ran
    std::int64_t nodes = 0;
    const char* reason = "none";  // "five", "block", "vcf", "vct", "search" or "none"
};

constexpr std::size_t kDefaultTableBytes = 32u << 20;

class StrongSearch {
  public:
    explicit StrongSearch(std::size_t table_bytes = kDefaultTableBytes);
    ~StrongSearch();

    // Chooses side's move on board, 19 x 19 under the free-style rule, within limits.
    StrongResult Think(const BoardGrid& board, int side, const StrongLimits& limits);
    // Chooses side's move in the game of setup with stones on the board, each on a point of its
    // own; never a point black may not play. Answers no point when setup is not IsSupported or
    // a stone lies off the board or on another.
    StrongResult Think(const GameSetup& setup, std::span<const Stone> stones, int side,
                       const StrongLimits& limits);
    // The same with the stones of board, whose size is the game's.
    StrongResult Think(const PlainBoard& board, Rule rule, int side, const StrongLimits& limits);

    // Makes a new table of at most bytes (whatever was stored is lost).
    void ResizeTable(std::size_t bytes);
    // The evaluation the searches from now on ask; by default the fitted PatternEvaluator.
    void SetEvaluator(std::unique_ptr<Evaluator> evaluator);
    std::size_t table_bytes() const;

  private:
    std::unique_ptr<TranspositionTable> table_;
    // Made with the first search and kept: it holds nearly a megabyte of records.
    std::unique_ptr<SearchWorker> worker_;
    // The game whose positions the table holds: it is emptied when another is played.
    GameSetup table_setup_;
};

}  // namespace menrak::strong
