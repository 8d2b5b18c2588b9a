#include "strong/threat_search.h"

#include <algorithm>
#include <cassert>

#include "strong/board_scan.h"
#include "strong/forbidden_point.h"

namespace menrak::strong {

namespace {

constexpr int kFailureTableSize = 1 << 16;
// The fours a VCF at the leaves of a VCT may play.
constexpr int kVcfDepthInVct = 8;
// The most threats tried at each step of a VCT, the strongest first.
constexpr int kVctWidth = 12;

// A key for (position, kind of search, depth left): distinct depths and kinds differ.
std::uint64_t FailureKey(std::uint64_t hash, int kind, int depth) {
    return hash ^ (0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(kind * 64 + depth + 1));
}

}  // namespace

ThreatSearch::ThreatSearch(Position& position, SearchBudget& budget)
    : position_(position), budget_(budget), frames_(kMaxNesting), failures_(kFailureTableSize, 0) {
    for (Frame& frame : frames_)
        frame.answers.reserve(kMaxPointCount);
}

ThreatSearch::Call::Call(ThreatSearch& search)
    : frame(search.frames_[search.nesting_]), search_(search) {
    assert(search.nesting_ < kMaxNesting);
    ++search.nesting_;
}

void ThreatSearch::Clear() {
    std::fill(failures_.begin(), failures_.end(), 0);
}

bool ThreatSearch::OutOfNodes() {
    return budget_.Spend() || budget_.nodes() >= cap_ || budget_.PhaseOver();
}

bool ThreatSearch::KnownFailure(std::uint64_t key) const {
    return failures_[key % kFailureTableSize] == key;
}

void ThreatSearch::RememberFailure(std::uint64_t key) {
    // A search cut short by its budget proves nothing and is not remembered.
    if (!budget_.PhaseOver() && budget_.nodes() < cap_) failures_[key % kFailureTableSize] = key;
}

bool ThreatSearch::MayNotPlay(int cell) const {
    return position_.rule() == Rule::kRenju && position_.side_to_move() == BLACK &&
           IsForbidden(position_, cell);
}

bool ThreatSearch::BlackThreeIsReal(int cell) const {
    for (int line = 0; line < kLineCount; ++line) {
        for (int step = -4; step <= 4; ++step) {
            const int other = cell + step * kLineStep[line];
            if (step == 0 || position_.at(other) != kEmptyCode) continue;
            if (position_.ShapeAt(other, BLACK, line) == Shape::kOpenFour &&
                !IsForbidden(position_, other))
                return true;
        }
    }
    return false;
}

int ThreatSearch::FivePointAfter(int cell, int side) const {
    int found = -1;
    for (int line = 0; line < kLineCount; ++line) {
        for (int step = -4; step <= 4; ++step) {
            const int other = cell + step * kLineStep[line];
            if (step == 0 || position_.at(other) != kEmptyCode) continue;
            if (position_.ShapeAt(other, side, line) != Shape::kFive) continue;
            if (found >= 0 && found != other) return -2;
            found = other;
        }
    }
    return found;
}

void ThreatSearch::SetCap(std::int64_t node_cap) {
    const std::int64_t used = budget_.nodes();
    cap_ = node_cap >= SearchBudget::kNoLimit - used ? SearchBudget::kNoLimit : used + node_cap;
}

int ThreatSearch::FindVcf(int max_fours, std::int64_t node_cap) {
    SetCap(node_cap);
    int move = -1;
    return Vcf(max_fours, move) ? move : -1;
}

int ThreatSearch::FindVct(int max_threats, std::int64_t node_cap) {
    SetCap(node_cap);
    vcf_depth_in_vct_ = kVcfDepthInVct;
    int move = -1;
    return Vct(max_threats, move) ? move : -1;
}

bool ThreatSearch::Vcf(int fours_left, int& first_move) {
    if (OutOfNodes()) return false;
    const Call call(*this);
    BoardScan& scan = call.frame.scan;
    ScanBoard(position_, scan);
    if (scan.own_five >= 0) {
        first_move = scan.own_five;
        return true;
    }
    if (scan.OtherFiveUnstoppable() || fours_left <= 0) return false;
    const std::uint64_t key = FailureKey(position_.hash(), 0, fours_left);
    if (KnownFailure(key)) return false;
    const int attacker = position_.side_to_move();
    // The fours, best ranked first; with a four of the opponent on the board only its block.
    int fours = 0;
    for (int i = 0; i < scan.size; ++i) {
        const Candidate& c = scan.items[i];
        if (!c.own.Four() || (scan.other_five_count == 1 && c.cell != scan.other_five)) continue;
        scan.items[fours++] = c;
    }
    scan.size = fours;
    SortByOrder(scan);
    for (int i = 0; i < scan.size; ++i) {
        const Candidate& c = scan.items[i];
        if (c.own.WinningFour()) {
            first_move = c.cell;
            return true;
        }
        TrialMove attack(position_, c.cell);
        const int answer = FivePointAfter(c.cell, attacker);
        if (answer == -2 || (answer >= 0 && MayNotPlay(answer))) {
            first_move = c.cell;
            return true;
        }
        if (answer < 0) continue;
        TrialMove block(position_, answer);
        int unused;
        if (Vcf(fours_left - 1, unused)) {
            first_move = c.cell;
            return true;
        }
        if (budget_.PhaseOver() || budget_.nodes() >= cap_) return false;
    }
    RememberFailure(key);
    return false;
}

void ThreatSearch::ThreeAnswers(int cell, std::vector<int>& answers) const {
    answers.clear();
    const int attacker = Opponent(position_.side_to_move());
    const int defender = position_.side_to_move();
    for (int line = 0; line < kLineCount; ++line) {
        for (int step = -4; step <= 4; ++step) {
            const int other = cell + step * kLineStep[line];
            if (step == 0 || position_.at(other) != kEmptyCode) continue;
            if (position_.ShapeAt(other, attacker, line) >= Shape::kClosedFour)
                answers.push_back(other);
        }
    }
    const NearArea& area = position_.near_area();
    for (int x = area.first_x; x <= area.last_x; ++x) {
        for (int y = area.first_y; y <= area.last_y; ++y) {
            const int other = CellOf(x, y);
            if (position_.at(other) != kEmptyCode || !position_.IsNearStones(other)) continue;
            const PointShapes& attack = position_.ShapesAt(other, attacker);
            const PointShapes& defence = position_.ShapesAt(other, defender);
            if (attack.WinningFour() || defence.Four()) answers.push_back(other);
        }
    }
    std::sort(answers.begin(), answers.end());
    answers.erase(std::unique(answers.begin(), answers.end()), answers.end());
}

bool ThreatSearch::Vct(int threats_left, int& first_move) {
    if (OutOfNodes()) return false;
    const Call call(*this);
    BoardScan& scan = call.frame.scan;
    ScanBoard(position_, scan);
    if (scan.own_five >= 0) {
        first_move = scan.own_five;
        return true;
    }
    if (scan.OtherFiveUnstoppable()) return false;
    if (scan.other_five_count == 0 && scan.own_winning_four >= 0) {
        first_move = scan.own_winning_four;
        return true;
    }
    const std::uint64_t key = FailureKey(position_.hash(), 1, threats_left);
    if (KnownFailure(key)) return false;
    {
        const std::int64_t cap = cap_;
        int move = -1;
        const bool won = Vcf(vcf_depth_in_vct_, move);
        cap_ = cap;
        if (won) {
            first_move = move;
            return true;
        }
    }
    if (threats_left <= 0 || budget_.PhaseOver() || budget_.nodes() >= cap_) return false;
    const int attacker = position_.side_to_move();
    int threats = 0;
    for (int i = 0; i < scan.size; ++i) {
        const Candidate& c = scan.items[i];
        if (scan.other_five_count == 1 && c.cell != scan.other_five) continue;
        // Against the opponent's open three only a four is quick enough.
        if (c.own.Four() || (c.own.OpenThree() && !scan.other_threatens)) scan.items[threats++] = c;
    }
    scan.size = threats;
    SortByOrder(scan, kVctWidth);
    const bool renju = position_.rule() == Rule::kRenju;
    std::vector<int>& answers = call.frame.answers;
    for (int i = 0; i < scan.size && i < kVctWidth; ++i) {
        const Candidate& c = scan.items[i];
        TrialMove attack(position_, c.cell);
        const int five = FivePointAfter(c.cell, attacker);
        if (five == -2) {
            first_move = c.cell;
            return true;
        }
        if (five >= 0) {
            answers.assign(1, five);
        } else {
            // A three of black whose open fours are all forbidden needs no answer.
            if (renju && attacker == BLACK && !BlackThreeIsReal(c.cell)) continue;
            ThreeAnswers(c.cell, answers);
        }
        // Black cannot answer on a forbidden point: a threat answered only there wins.
        const bool answered = !answers.empty();
        if (renju && attacker == WHITE)
            std::erase_if(answers, [&](int a) { return MayNotPlay(a); });
        bool refuted = false;
        for (const int answer : answers) {
            TrialMove defend(position_, answer);
            int unused;
            if (!Vct(threats_left - 1, unused)) {
                refuted = true;
                break;
            }
        }
        if (!refuted && answered) {
            first_move = c.cell;
            return true;
        }
        if (budget_.PhaseOver() || budget_.nodes() >= cap_) return false;
    }
    RememberFailure(key);
    return false;
}

}  // namespace menrak::strong
