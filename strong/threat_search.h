#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "strong/board_scan.h"
#include "strong/position.h"
#include "strong/search_budget.h"

// Threat-space search: does the side to move win by a sequence of threats the opponent must
// answer? Victory by continuous fours (VCF) looks only at fours, whose answer is forced;
// victory by continuous threats (VCT) adds open threes, answered at every point that stops the
// coming open four and by the opponent's own fours. Under renju black answers on no forbidden
// point, and a three of black counts only if an allowed point makes it an open four. A win found
// is sound; "no" may only mean that the search ran out of depth or nodes.

namespace menrak::strong {

class ThreatSearch {
  public:
    ThreatSearch(Position& position, SearchBudget& budget);

    // Forgets the positions found not to win: for a new game or rule.
    void Clear();

    // The first move of a win by continuous fours of at most max_fours fours, or -1. Spends at
    // most node_cap nodes of the budget.
    int FindVcf(int max_fours, std::int64_t node_cap);

    // The first move of a win by continuous threats of at most max_threats threes and fours
    // (each of which may also end in a VCF), or -1. Spends at most node_cap nodes.
    int FindVct(int max_threats, std::int64_t node_cap);

    // The cells the opponent of the side to move can answer an open three with, after the
    // three's stone on cell: every point of cell's lines that would make a four for the side to
    // move, every point of an open four, and every four of the answering side. Kept public for
    // the tests.
    void ThreeAnswers(int cell, std::vector<int>& answers) const;

    // The most nested calls of Vcf and Vct together in one search.
    static constexpr int kMaxNesting = 64;

  private:
    bool Vcf(int fours_left, int& first_move);
    bool Vct(int threats_left, int& first_move);
    // The cap node_cap nodes from now, kNoLimit for no cap.
    void SetCap(std::int64_t node_cap);
    // Gives up once the cap or the budget is spent.
    bool OutOfNodes();
    // Whether the side to move may not play the empty cell (black on a forbidden point).
    bool MayNotPlay(int cell) const;
    // Whether black's three just made on cell can become an open four on an allowed point.
    bool BlackThreeIsReal(int cell) const;
    // The one point where the side that just moved at cell completes five along cell's lines,
    // -1 for none, -2 for more than one.
    int FivePointAfter(int cell, int side) const;

    bool KnownFailure(std::uint64_t key) const;
    void RememberFailure(std::uint64_t key);

    // What each nested call found on the board, and the answers to a threat, made once.
    struct Frame {
        BoardScan scan;
        std::vector<int> answers;
    };
    // The frame of one call of Vcf or Vct, given back when the call ends.
    class Call {
      public:
        explicit Call(ThreatSearch& search);
        ~Call() { --search_.nesting_; }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        Frame& frame;

      private:
        ThreatSearch& search_;
    };

    Position& position_;
    SearchBudget& budget_;
    std::vector<Frame> frames_;
    int nesting_ = 0;
    std::int64_t cap_ = 0;
    int vcf_depth_in_vct_ = 0;
    // Positions (and depths, mixed into the key) already found not to win: threat sequences
    // meet the same position by many orders of the same stones.
    std::vector<std::uint64_t> failures_;
};

}  // namespace menrak::strong
