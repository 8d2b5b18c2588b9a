#include "strong/strong_search.h"

#include <algorithm>
#include <vector>

#include "strong/board_scan.h"
#include "strong/forbidden_point.h"
#include "strong/position.h"
#include "strong/threat_search.h"
#include "strong/transposition_table.h"

namespace menrak::strong {

namespace {

constexpr int kWinThreshold = kWinScore - 1000;
constexpr int kInfinity = kWinScore + 1;
constexpr int kMaxDepth = 40;
constexpr int kMaxPly = 64;
// The most moves an ordinary node tries, the best ranked first; the root tries more.
constexpr int kNodeWidth = 10;
constexpr int kRootWidth = 24;
// Root threat searches: the longest wins they look for and their shares of nodes and time.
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
constexpr double kVcfShare = 0.08;
constexpr double kVctShare = 0.25;
constexpr double kRefutationShare = 0.25;
// A new iteration is not begun with less than this share of the time left: it would not end.
constexpr double kIterationTimeShare = 0.3;

// Scores of won and lost positions count from the position stored, not from the root.
int ToTable(int score, int ply) {
    if (score > kWinThreshold) return score + ply;
    if (score < -kWinThreshold) return score - ply;
    return score;
}
int FromTable(int score, int ply) {
    if (score > kWinThreshold) return score - ply;
    if (score < -kWinThreshold) return score + ply;
    return score;
}

// The worth of the position for the side to move: what stones on the empty points would make
// for it less what they would make for its opponent; its best point counts again, since it
// moves first.
int Evaluate(const BoardScan& scan) {
    int own = 0;
    int other = 0;
    int best_own = 0;
    for (int i = 0; i < scan.size; ++i) {
        const int value = scan.items[i].own_value;
        own += value;
        best_own = std::max(best_own, value);
        other += scan.items[i].other_value;
    }
    return own - other + best_own / 2;
}

bool Forced(const Candidate& c) {
    return c.own.Four() || c.other.Four();
}

// A point the side to move may play, the best ranked first, or -1 when the board has none: the
// move of a side that has lost, or has no point near the stones.
int AnyAllowedMove(const Position& position, BoardScan& scan) {
    SortByOrder(scan);
    for (int i = 0; i < scan.size; ++i) {
        if (!scan.items[i].forbidden) return scan.items[i].cell;
    }
    const bool black_under_renju =
        position.rule() == Rule::kRenju && position.side_to_move() == BLACK;
    for (const int cell : position.playable_cells()) {
        if (position.at(cell) == kEmptyCode && !(black_under_renju && IsForbidden(position, cell)))
            return cell;
    }
    return -1;
}

// The best move, then the moves the table holds as best after it, at most depth of them; the
// position is left as it was.
std::vector<Stone> PrincipalVariation(Position& position, const TranspositionTable& table,
                                      int best_move, int depth) {
    std::vector<Stone> pv;
    int move = best_move;
    int side = position.side_to_move();
    while (move >= 0 && static_cast<int>(pv.size()) < depth && position.at(move) == kEmptyCode) {
        pv.push_back({XOf(move), YOf(move), side});
        position.Play(move);
        side = side == BLACK ? WHITE : BLACK;
        const TableEntry* entry = table.Find(position.hash());
        move = entry ? entry->move : -1;
    }
    for (std::size_t i = 0; i < pv.size(); ++i)
        position.Undo();
    return pv;
}

}  // namespace

// One call of Think: the position, the budget, and the alpha-beta search over them.
class StrongSearch::Run {
  public:
    Run(Position& position, TranspositionTable& table, SearchBudget& budget)
        : position_(position), table_(table), budget_(budget), threats_(position, budget) {}

    int AlphaBeta(int depth, int alpha, int beta, int ply);

    // The moves worth a search at a node, best first: the block of a four, else against an
    // open three the fours and the blocks, else the best ranked points.
    void Moves(BoardScan& scan, int width, int table_move, std::vector<int>& moves) const;

  private:
    Position& position_;
    TranspositionTable& table_;
    SearchBudget& budget_;
    ThreatSearch threats_;
};

void StrongSearch::Run::Moves(BoardScan& scan, int width, int table_move,
                              std::vector<int>& moves) const {
    moves.clear();
    if (scan.other_five_count > 0) {
        if (scan.other_five >= 0) moves.push_back(scan.other_five);
        return;
    }
    // Against an open three only the fours and the blocks are tried, so all are ranked.
    SortByOrder(scan, scan.other_threatens ? scan.size : width);
    if (table_move >= 0 && position_.at(table_move) == kEmptyCode) moves.push_back(table_move);
    for (int i = 0; i < scan.size && static_cast<int>(moves.size()) < width; ++i) {
        const Candidate& c = scan.items[i];
        if (c.cell == table_move || c.forbidden) continue;
        if (scan.other_threatens && !Forced(c)) continue;
        moves.push_back(c.cell);
    }
}

int StrongSearch::Run::AlphaBeta(int depth, int alpha, int beta, int ply) {
    if (budget_.Spend()) return 0;
    BoardScan scan;
    ScanBoard(position_, scan);
    if (scan.own_five >= 0) return kWinScore - ply;
    if (scan.OtherFiveUnstoppable()) return -(kWinScore - ply - 1);
    if (scan.other_five_count == 0 && scan.own_winning_four >= 0) return kWinScore - ply - 2;
    if (scan.size == 0) return 0;  // a full board
    if (ply >= kMaxPly) return Evaluate(scan);
    // The block of a four is forced and costs no depth.
    if (scan.other_five_count == 0 && depth <= 0) {
        bool has_four = false;
        for (int i = 0; i < scan.size && !has_four; ++i)
            has_four = scan.items[i].own.Four();
        if (has_four && threats_.FindVcf(kLeafVcfFours, kLeafVcfNodes) >= 0)
            return kWinScore - ply - kLeafWinPlies;
        return Evaluate(scan);
    }

    const std::uint64_t key = position_.hash();
    int table_move = -1;
    if (const TableEntry* entry = table_.Find(key)) {
        table_move = entry->move;
        if (entry->depth >= depth) {
            const int score = FromTable(entry->score, ply);
            if (entry->bound == Bound::kExact) return score;
            if (entry->bound == Bound::kLower && score >= beta) return score;
            if (entry->bound == Bound::kUpper && score <= alpha) return score;
        }
    }
    std::vector<int> moves;
    Moves(scan, kNodeWidth, table_move, moves);
    const int next_depth = scan.other_five_count > 0 ? depth : depth - 1;
    const int alpha_at_start = alpha;
    int best = -kInfinity;
    int best_move = -1;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        int score;
        {
            TrialMove move(position_, moves[i]);
            if (i == 0) {
                score = -AlphaBeta(next_depth, -beta, -alpha, ply + 1);
            } else {
                score = -AlphaBeta(next_depth, -alpha - 1, -alpha, ply + 1);
                if (score > alpha && score < beta && !budget_.stopped())
                    score = -AlphaBeta(next_depth, -beta, -alpha, ply + 1);
            }
        }
        if (budget_.stopped()) return 0;
        if (score > best) {
            best = score;
            best_move = moves[i];
            if (score > alpha) alpha = score;
            if (alpha >= beta) break;
        }
    }
    if (best_move < 0) return Evaluate(scan);
    const Bound bound = best >= beta            ? Bound::kLower
                        : best > alpha_at_start ? Bound::kExact
                                                : Bound::kUpper;
    table_.Store(key, depth, ToTable(best, ply), bound, best_move);
    return best;
}

StrongSearch::StrongSearch(std::size_t table_bytes)
    : table_(std::make_unique<TranspositionTable>(table_bytes)) {}

StrongSearch::~StrongSearch() = default;

void StrongSearch::ResizeTable(std::size_t bytes) {
    table_ = std::make_unique<TranspositionTable>(bytes);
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
    SearchBudget budget(limits.nodes, limits.deadline, limits.should_stop);
    StrongResult result;
    const auto answer = [&](int cell, const char* reason, int score) {
        result.x = cell < 0 ? -1 : XOf(cell);
        result.y = cell < 0 ? -1 : YOf(cell);
        result.reason = cell < 0 ? "none" : reason;
        result.score = score;
        result.nodes = budget.nodes();
        return result;
    };
    if (!IsSupported(setup)) return answer(-1, "none", 0);
    std::vector<bool> taken(kCellCount, false);
    for (const Stone& stone : stones) {
        const bool inside =
            stone.x >= 0 && stone.x < setup.width && stone.y >= 0 && stone.y < setup.height;
        if (!inside || (stone.side != BLACK && stone.side != WHITE) ||
            taken[CellOf(stone.x, stone.y)])
            return answer(-1, "none", 0);
        taken[CellOf(stone.x, stone.y)] = true;
    }
    if (setup != table_setup_) {
        table_->Clear();
        table_setup_ = setup;
    }
    Position position(setup);
    position.Load(stones, side);

    BoardScan scan;
    ScanBoard(position, scan);
    if (position.stone_count() == 0)
        return answer(CellOf(setup.width / 2, setup.height / 2), "search", 0);
    if (scan.own_five >= 0) return answer(scan.own_five, "five", kWinScore);
    if (scan.other_five_count > 0 && scan.other_five >= 0) {
        const int score = scan.other_five_count > 1 ? -kWinScore : 0;
        return answer(scan.other_five, "block", score);
    }
    // Lost (a five on a point black may not play), or no point near the stones is free.
    if (scan.other_five_count > 0 || scan.size == 0) {
        const int cell = AnyAllowedMove(position, scan);
        return answer(cell, "none", scan.other_five_count > 0 ? -kWinScore : 0);
    }

    ThreatSearch threats(position, budget);
    budget.StartPhase(kVcfShare);
    const int vcf = threats.FindVcf(kRootVcfFours, SearchBudget::kNoLimit);
    if (vcf >= 0) return answer(vcf, "vcf", kWinThreshold);
    if (!budget.stopped()) {
        budget.StartPhase(kVctShare);
        const int vct = threats.FindVct(kRootVctThreats, SearchBudget::kNoLimit);
        if (vct >= 0) return answer(vct, "vct", kWinThreshold);
    }

    Run run(position, *table_, budget);
    std::vector<int> moves;
    run.Moves(scan, kRootWidth, -1, moves);
    // Moves after which the opponent wins by threats go last, in their order.
    {
        budget.StartPhase(kRefutationShare);
        std::vector<int> safe;
        std::vector<int> losing;
        ThreatSearch& answer_search = threats;  // its memory of failures serves both sides
        for (const int move : moves) {
            bool loses = false;
            if (!budget.PhaseOver()) {
                TrialMove trial(position, move);
                loses = answer_search.FindVcf(kRefutationFours, kRefutationVcfNodes) >= 0 ||
                        (!budget.PhaseOver() &&
                         answer_search.FindVct(kRefutationThreats, kRefutationVctNodes) >= 0);
            }
            (loses ? losing : safe).push_back(move);
        }
        if (!safe.empty())
            moves = safe;
        else
            moves = losing;
    }
    if (moves.empty()) return answer(AnyAllowedMove(position, scan), "search", 0);
    budget.StartPhase(1.0);
    int best_move = moves.front();
    int best_score = 0;
    for (int depth = 1; depth <= kMaxDepth; ++depth) {
        if (depth > 1 && budget.TimeShareLeftBelow(kIterationTimeShare)) break;
        int alpha = -kInfinity;
        int iteration_move = -1;
        int iteration_score = -kInfinity;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            int score;
            {
                TrialMove move(position, moves[i]);
                if (i == 0) {
                    score = -run.AlphaBeta(depth - 1, -kInfinity, kInfinity, 1);
                } else {
                    score = -run.AlphaBeta(depth - 1, -alpha - 1, -alpha, 1);
                    if (score > alpha && !budget.stopped())
                        score = -run.AlphaBeta(depth - 1, -kInfinity, -alpha, 1);
                }
            }
            if (budget.stopped()) break;
            if (score > iteration_score) {
                iteration_score = score;
                iteration_move = moves[i];
                alpha = std::max(alpha, score);
            }
        }
        // The first move, the best so far, is searched first and in full; a move that beat it
        // in an unfinished iteration was searched in full too.
        if (iteration_move >= 0) {
            best_move = iteration_move;
            best_score = iteration_score;
        }
        if (budget.stopped()) break;
        result.depth = depth;
        if (limits.on_depth) {
            limits.on_depth({depth, best_score, budget.nodes(),
                             PrincipalVariation(position, *table_, best_move, depth)});
        }
        // The best move first in the next iteration.
        std::stable_partition(moves.begin(), moves.end(),
                              [best_move](int m) { return m == best_move; });
        if (best_score > kWinThreshold || best_score < -kWinThreshold) break;
    }
    return answer(best_move, "search", best_score);
}

}  // namespace menrak::strong
