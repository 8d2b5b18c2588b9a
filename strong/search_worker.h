#pragma once

#include <memory>
#include <span>
#include <vector>

#include "strong/evaluator.h"
#include "strong/game_setup.h"
#include "strong/move_picker.h"
#include "strong/position.h"
#include "strong/search_budget.h"
#include "strong/search_stack.h"
#include "strong/strong_search.h"
#include "strong/threat_search.h"

// The one who searches: it owns everything a search needs (the position, the budget, the threat
// search, the evaluator and one record a ply), made once and reused
// move after move; a node allocates nothing. Think runs a move's phases in order.

namespace menrak::strong {

class TranspositionTable;

class SearchWorker {
  public:
    SearchWorker();

    void SetEvaluator(std::unique_ptr<Evaluator> evaluator) { evaluator_ = std::move(evaluator); }

    // Chooses side's move in the game of setup with stones on the board, storing what it finds
    // in table; setup and stones must have been checked (each stone on a point of its own on the
    // board).
    StrongResult Think(TranspositionTable& table, const GameSetup& setup,
                       std::span<const Stone> stones, int side, const StrongLimits& limits);

  private:
    // The phases of a move, in order; each but the last may answer at once.
    bool ImmediateMove(StrongResult& result);  // a five, the block of one, or nothing to do
    bool ThreatWin(StrongResult& result);      // a win by fours, then by threes and fours
    void ScreenRootMoves();                    // moves after which the opponent wins go last
    void Deepen(StrongResult& result);         // alpha-beta, one depth more each time

    int AlphaBeta(int depth, int alpha, int beta, int ply);
    // A leaf's score from the node's scan: a short win by fours of the side to move, or else
    // evaluation.
    int ScannedLeafScore(const BoardScan& scan, int ply, int evaluation);
    void Play(int cell);
    void Undo();
    // Fills result with the move and the budget's count.
    void Answer(StrongResult& result, int cell, const char* reason, int score) const;
    // A point the side to move may play, the best ranked first, or -1.
    int AnyAllowedMove();
    // The best move, then the moves the table holds as best after it.
    std::vector<Stone> PrincipalVariation(int best_move, int depth);

    TranspositionTable* table_ = nullptr;
    Position position_;
    SearchBudget budget_;
    ThreatSearch threats_;
    std::unique_ptr<Evaluator> evaluator_;
    SearchStack stack_;
    MoveList root_moves_;
    const StrongLimits* limits_ = nullptr;
};

}  // namespace menrak::strong
