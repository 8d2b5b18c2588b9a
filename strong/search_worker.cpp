#include "strong/search_worker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "strong/forbidden_point.h"
#include "strong/pattern_evaluator.h"
#include "strong/score.h"
#include "strong/transposition_table.h"

namespace menrak::strong {

namespace {

constexpr int kMaxDepth = 40;
// The most moves a node of the principal variation tries, the best ranked first, and the root;
// a node of a null window tries fewer the nearer it is to the leaves (NodeWidth).
constexpr int kPrincipalWidth = 20;
constexpr int kRootWidth = 24;
// Root threat searches: the longest wins they look for.
constexpr int kRootVcfFours = 20;
constexpr int kRootVctThreats = 6;
constexpr int kRefutationFours = 12;
constexpr int kRefutationThreats = 4;
constexpr std::int64_t kRefutationVcfNodes = 3000;
constexpr std::int64_t kRefutationVctNodes = 6000;
// At the leaves a short win by fours of the side to move is looked for: a fork beyond the
// horizon shows there.
constexpr int kLeafVcfFours = 5;
constexpr std::int64_t kLeafVcfNodes = 60;
// A win found at a leaf by fours, counted as a win some plies further on.
constexpr int kLeafWinPlies = 30;
// Quiet moves after the first kUnreducedMoves of a node at least kReductionDepth deep are
// searched less deep first (Reduction).
constexpr int kReductionDepth = 3;
constexpr int kUnreducedMoves = 3;
// A node of a null window that is not under threat and lies at most kFutilityDepth plies above
// the leaves is cut where its evaluation exceeds beta by kFutilityMargin a ply; at most
// kRazorDepth plies above them it is judged as a leaf where its evaluation falls kRazorMargin a
// ply short of alpha. Where the evaluation exceeds beta by kFailHighMargin a ply, it is searched
// a ply less deep.
constexpr int kFutilityDepth = 5;
constexpr int kFutilityMargin = 40;
constexpr int kRazorDepth = 2;
constexpr int kRazorMargin = 60;
constexpr int kFailHighMargin = 100;

// How many plies less deep the move_index-th move (from 0) of a node depth plies deep is searched
// first, at least one: more for later moves and deeper nodes.
int Reduction(int depth, int move_index) {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, kMaxPointCount>, kMaxDepth + 1> reductions{};
        for (int d = 1; d <= kMaxDepth; ++d) {
            for (int i = 1; i < kMaxPointCount; ++i) {
                const double r = 0.8 * std::log(d) * std::log(i);
                reductions[d][i] = static_cast<std::uint8_t>(std::max(1.0, r));
            }
        }
        return reductions;
    }();
    return table[std::clamp(depth, 0, kMaxDepth)][std::min(move_index, kMaxPointCount - 1)];
}

// A move that neither makes a four or an open three nor stops one of the opponent's.
bool IsQuiet(const Position& position, int cell, int side) {
    return !position.ShapesAt(cell, side).Threat() &&
           !position.ShapesAt(cell, Opponent(side)).Threat();
}

}  // namespace

SearchWorker::SearchWorker()
    : threats_(position_, budget_), evaluator_(std::make_unique<PatternEvaluator>()) {}

void SearchWorker::Play(int cell) {
    position_.Play(cell);
    evaluator_->Played(position_, cell);
}

void SearchWorker::Undo() {
    const int cell = position_.last_move();
    position_.Undo();
    evaluator_->Undone(position_, cell);
}

void SearchWorker::Answer(StrongResult& result, int cell, const char* reason, int score) const {
    result.x = cell < 0 ? -1 : XOf(cell);
    result.y = cell < 0 ? -1 : YOf(cell);
    result.reason = cell < 0 ? "none" : reason;
    result.score = score;
    result.nodes = budget_.nodes();
}

int SearchWorker::AnyAllowedMove() {
    BoardScan& scan = stack_[0].scan;
    SortByOrder(scan);
    for (int i = 0; i < scan.size; ++i) {
        if (!scan.items[i].forbidden) return scan.items[i].cell;
    }
    const bool black_under_renju =
        position_.rule() == Rule::kRenju && position_.side_to_move() == BLACK;
    for (const int cell : position_.playable_cells()) {
        if (position_.at(cell) == kEmptyCode &&
            !(black_under_renju && IsForbidden(position_, cell)))
            return cell;
    }
    return -1;
}

std::vector<Stone> SearchWorker::PrincipalVariation(int best_move, int depth) {
    std::vector<Stone> pv;
    int move = best_move;
    int side = position_.side_to_move();
    while (move >= 0 && static_cast<int>(pv.size()) < depth && position_.at(move) == kEmptyCode) {
        pv.push_back({XOf(move), YOf(move), side});
        position_.Play(move);
        side = Opponent(side);
        const TableEntry* entry = table_->Find(position_.hash());
        move = entry ? entry->move : -1;
    }
    for (std::size_t i = 0; i < pv.size(); ++i)
        position_.Undo();
    return pv;
}

StrongResult SearchWorker::Think(TranspositionTable& table, const GameSetup& setup,
                                 std::span<const Stone> stones, int side,
                                 const StrongLimits& limits) {
    table_ = &table;
    limits_ = &limits;
    budget_ = SearchBudget(limits.nodes, limits.deadline,
                           limits.should_stop ? &limits.should_stop : nullptr);
    position_ = Position(setup);
    position_.Load(stones, side);
    evaluator_->Reset(position_);
    threats_.Clear();

    StrongResult result;
    if (ImmediateMove(result) || ThreatWin(result)) return result;
    ScreenRootMoves();
    Deepen(result);
    return result;
}

bool SearchWorker::ImmediateMove(StrongResult& result) {
    BoardScan& scan = stack_[0].scan;
    ScanBoard(position_, scan);
    const GameSetup& setup = position_.setup();
    if (position_.stone_count() == 0) {
        Answer(result, CellOf(setup.width / 2, setup.height / 2), "search", 0);
        return true;
    }
    if (scan.own_five >= 0) {
        Answer(result, scan.own_five, "five", kWinScore);
        return true;
    }
    if (scan.other_five_count > 0 && scan.other_five >= 0) {
        Answer(result, scan.other_five, "block", scan.other_five_count > 1 ? -kWinScore : 0);
        return true;
    }
    // Lost (a five on a point black may not play), or no point near the stones is free.
    if (scan.other_five_count > 0 || scan.size == 0) {
        const int score = scan.other_five_count > 0 ? -kWinScore : 0;
        Answer(result, AnyAllowedMove(), "none", score);
        return true;
    }
    return false;
}

bool SearchWorker::ThreatWin(StrongResult& result) {
    budget_.StartPhase(TimeManager::kRootVcfShare);
    const int vcf = threats_.FindVcf(kRootVcfFours, SearchBudget::kNoLimit);
    if (vcf >= 0) {
        Answer(result, vcf, "vcf", kWinThreshold);
        return true;
    }
    if (budget_.stopped()) return false;
    budget_.StartPhase(TimeManager::kRootVctShare);
    const int vct = threats_.FindVct(kRootVctThreats, SearchBudget::kNoLimit);
    if (vct >= 0) {
        Answer(result, vct, "vct", kWinThreshold);
        return true;
    }
    return false;
}

void SearchWorker::ScreenRootMoves() {
    PickMoves(position_, stack_[0].scan, kRootWidth, -1, root_moves_);
    budget_.StartPhase(TimeManager::kRefutationShare);
    // Moves after which the opponent wins by threats go last, in their order; the rest keep
    // theirs. Every move is first tried against wins by fours, the quick ones, then as many as
    // the phase's share allows against wins by threes and fours.
    std::array<bool, kMaxPointCount> loses{};
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < root_moves_.size && !budget_.PhaseOver(); ++i) {
            if (loses[i]) continue;
            TrialMove trial(position_, root_moves_.cells[i]);
            loses[i] = pass == 0 ? threats_.FindVcf(kRefutationFours, kRefutationVcfNodes) >= 0
                                 : threats_.FindVct(kRefutationThreats, kRefutationVctNodes) >= 0;
        }
    }
    MoveList& losing = stack_[0].moves;
    losing.Clear();
    int safe = 0;
    for (int i = 0; i < root_moves_.size; ++i) {
        if (loses[i])
            losing.Add(root_moves_.cells[i]);
        else
            root_moves_.cells[safe++] = root_moves_.cells[i];
    }
    // With no safe move, the losing ones are all there is.
    if (safe == 0) {
        for (const int move : losing)
            root_moves_.cells[safe++] = move;
    }
    root_moves_.size = safe;
}

void SearchWorker::Deepen(StrongResult& result) {
    MoveList& moves = root_moves_;
    if (moves.size == 0) {
        Answer(result, AnyAllowedMove(), "search", 0);
        return;
    }
    budget_.StartPhase(1.0);
    int best_move = moves.cells[0];
    int best_score = 0;
    for (int depth = 1; depth <= kMaxDepth; ++depth) {
        if (depth > 1 && !budget_.time().MayBeginIteration()) break;
        int alpha = -kInfinity;
        int iteration_move = -1;
        int iteration_score = -kInfinity;
        for (int i = 0; i < moves.size; ++i) {
            int score;
            Play(moves.cells[i]);
            if (i == 0) {
                score = -AlphaBeta(depth - 1, -kInfinity, kInfinity, 1);
            } else {
                score = -AlphaBeta(depth - 1, -alpha - 1, -alpha, 1);
                if (score > alpha && !budget_.stopped())
                    score = -AlphaBeta(depth - 1, -kInfinity, -alpha, 1);
            }
            Undo();
            if (budget_.stopped()) break;
            if (score > iteration_score) {
                iteration_score = score;
                iteration_move = moves.cells[i];
                alpha = std::max(alpha, score);
            }
        }
        // The first move, the best so far, is searched first and in full; a move that beat it
        // in an unfinished iteration was searched in full too.
        if (iteration_move >= 0) {
            best_move = iteration_move;
            best_score = iteration_score;
        }
        if (budget_.stopped()) break;
        result.depth = depth;
        if (limits_->on_depth)
            limits_->on_depth(
                {depth, best_score, budget_.nodes(), PrincipalVariation(best_move, depth)});
        // The best move first in the next iteration.
        std::stable_partition(moves.cells.begin(), moves.cells.begin() + moves.size,
                              [best_move](int m) { return m == best_move; });
        if (best_score > kWinThreshold || best_score < -kWinThreshold) break;
    }
    Answer(result, best_move, "search", best_score);
}

int SearchWorker::ScannedLeafScore(const BoardScan& scan, int ply, int evaluation) {
    bool has_four = false;
    for (int i = 0; i < scan.size && !has_four; ++i)
        has_four = scan.items[i].own.Four();
    if (has_four && threats_.FindVcf(kLeafVcfFours, kLeafVcfNodes) >= 0)
        return kWinScore - ply - kLeafWinPlies;
    return evaluation;
}

int SearchWorker::AlphaBeta(int depth, int alpha, int beta, int ply) {
    if (budget_.Spend()) return 0;
    // A leaf is judged from the counts of the codes the position keeps, without a scan: a five,
    // a five of the opponent that cannot be stopped, a four that cannot be stopped, a short win
    // by fours, or the evaluation.
    const int own = position_.side_to_move();
    const int other = Opponent(own);
    if (position_.CombinationCount(own, Combination::kFive) > 0) return kWinScore - ply;
    const int other_fives = position_.CombinationCount(other, Combination::kFive);
    if (other_fives >= 2) return -(kWinScore - ply - 1);
    if (other_fives == 0) {
        if (position_.CombinationCount(own, Combination::kWinningFour) > 0)
            return kWinScore - ply - 2;
        if (depth <= 0 || ply >= kMaxPly) {
            const bool has_four = position_.CombinationCount(own, Combination::kFour) +
                                      position_.CombinationCount(own, Combination::kFourPlus) +
                                      position_.CombinationCount(own, Combination::kFourThree) >
                                  0;
            if (has_four && threats_.FindVcf(kLeafVcfFours, kLeafVcfNodes) >= 0)
                return kWinScore - ply - kLeafWinPlies;
            return evaluator_->Evaluate(position_);
        }
    }
    // A position stored in the table passed the checks below when it was searched: the scan is
    // spared where the entry decides.
    const std::uint64_t key = position_.hash();
    int table_move = -1;
    if (const TableEntry* entry = table_->Find(key)) {
        table_move = entry->move;
        if (entry->depth >= depth) {
            const int score = FromTable(entry->score, ply);
            if (entry->bound == Bound::kExact) return score;
            if (entry->bound == Bound::kLower && score >= beta) return score;
            if (entry->bound == Bound::kUpper && score <= alpha) return score;
        }
    }
    BoardScan& scan = stack_[ply].scan;
    ScanBoard(position_, scan);
    if (scan.own_five >= 0) return kWinScore - ply;
    if (scan.OtherFiveUnstoppable()) return -(kWinScore - ply - 1);
    if (scan.other_five_count == 0 && scan.own_winning_four >= 0) return kWinScore - ply - 2;
    if (scan.size == 0) return 0;  // a full board
    if (ply >= kMaxPly) return evaluator_->Evaluate(position_);
    // The block of a four is forced and costs no depth.
    if (scan.other_five_count == 0 && depth <= 0)
        return ScannedLeafScore(scan, ply, evaluator_->Evaluate(position_));

    // Under a threat every move answers it. Otherwise, near the leaves, the evaluation may decide
    // a node of a null window alone; the later quiet moves are searched less deep first, and in
    // full only when they beat the best so far.
    const bool principal = beta - alpha > 1;
    const bool threatened = scan.other_five_count > 0 || scan.other_threatens;
    if (!principal && !threatened && alpha > -kWinThreshold && beta < kWinThreshold) {
        const int evaluation = evaluator_->Evaluate(position_);
        if (depth >= 2 && evaluation >= beta + kFailHighMargin * depth) --depth;
        if (depth <= kFutilityDepth && evaluation - kFutilityMargin * depth >= beta)
            return evaluation;
        if (depth <= kRazorDepth && evaluation + kRazorMargin * depth < alpha)
            return ScannedLeafScore(scan, ply, evaluation);
    }
    MoveList& moves = stack_[ply].moves;
    PickMoves(position_, scan, principal ? kPrincipalWidth : NodeWidth(depth), table_move, moves);
    const int next_depth = scan.other_five_count > 0 ? depth : depth - 1;
    const int side = position_.side_to_move();
    const int alpha_at_start = alpha;
    int best = -kInfinity;
    int best_move = -1;
    for (int i = 0; i < moves.size; ++i) {
        const int cell = moves.cells[i];
        int reduction = 0;
        if (!threatened && depth >= kReductionDepth && i >= kUnreducedMoves &&
            IsQuiet(position_, cell, side))
            reduction = std::min(Reduction(depth, i), std::max(next_depth - 1, 1));
        int score;
        Play(cell);
        if (i == 0) {
            score = -AlphaBeta(next_depth, -beta, -alpha, ply + 1);
        } else {
            score = -AlphaBeta(next_depth - reduction, -alpha - 1, -alpha, ply + 1);
            if (score > alpha && reduction > 0 && !budget_.stopped())
                score = -AlphaBeta(next_depth, -alpha - 1, -alpha, ply + 1);
            if (score > alpha && score < beta && !budget_.stopped())
                score = -AlphaBeta(next_depth, -beta, -alpha, ply + 1);
        }
        Undo();
        if (budget_.stopped()) return 0;
        if (score > best) {
            best = score;
            best_move = moves.cells[i];
            if (score > alpha) alpha = score;
            if (alpha >= beta) break;
        }
    }
    if (best_move < 0) return evaluator_->Evaluate(position_);
    const Bound bound = best >= beta            ? Bound::kLower
                        : best > alpha_at_start ? Bound::kExact
                                                : Bound::kUpper;
    table_->Store(key, depth, ToTable(best, ply), bound, best_move);
    return best;
}

}  // namespace menrak::strong
