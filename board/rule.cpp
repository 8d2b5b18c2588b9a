#include "board/rule.h"

#include <set>

namespace menrak {

bool IsKnownRule(int value) {
    return value == static_cast<int>(Rule::kFreestyle) ||
           value == static_cast<int>(Rule::kStandard) || value == static_cast<int>(Rule::kRenju);
}

PlainBoard::PlainBoard(int width, int height)
    : width(width), height(height), cells(static_cast<std::size_t>(width * height), EMPTY) {}

int PlainBoard::at(int x, int y) const {
    return cells[static_cast<std::size_t>(y * width + x)];
}

void PlainBoard::set(int x, int y, int cell) {
    cells[static_cast<std::size_t>(y * width + x)] = cell;
}

bool PlainBoard::Inside(int x, int y) const {
    return x >= 0 && x < width && y >= 0 && y < height;
}

namespace {

// The four lines through a point, each named by one of its two directions.
constexpr int kLines[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// Threes are judged by judging the points that would make them open fours, which may hold threes
// of their own. Each level adds a stone, so the chain ends; a chain deeper than this is not
// followed, and its last three counts. No position of a real game comes near it.
constexpr int kDeepestThree = 12;

// A stone on the board for as long as the scope lasts.
class TrialStone {
  public:
    TrialStone(PlainBoard& board, int x, int y, int side) : board_(board), x_(x), y_(y) {
        board_.set(x_, y_, side);
    }
    ~TrialStone() { board_.set(x_, y_, EMPTY); }
    TrialStone(const TrialStone&) = delete;
    TrialStone& operator=(const TrialStone&) = delete;

  private:
    PlainBoard& board_;
    int x_, y_;
};

// The unbroken run of the stone's colour through (x, y) along line (dx, dy): its first and last
// steps from (x, y), first <= 0 <= last.
struct Run {
    int first = 0;
    int last = 0;
    int length() const { return last - first + 1; }
};

Run RunThrough(const PlainBoard& b, int x, int y, int dx, int dy) {
    const int side = b.at(x, y);
    Run run;
    while (b.Inside(x + (run.first - 1) * dx, y + (run.first - 1) * dy) &&
           b.at(x + (run.first - 1) * dx, y + (run.first - 1) * dy) == side) {
        --run.first;
    }
    while (b.Inside(x + (run.last + 1) * dx, y + (run.last + 1) * dy) &&
           b.at(x + (run.last + 1) * dx, y + (run.last + 1) * dy) == side) {
        ++run.last;
    }
    return run;
}

bool IsEmpty(const PlainBoard& b, int x, int y) {
    return b.Inside(x, y) && b.at(x, y) == EMPTY;
}

// Black's fours along one line through the black stone at (x, y): the sets of four black stones,
// the stone at (x, y) among them, that one more black stone turns into exactly five. Each is
// found from the empty point that completes it; an open four has two such points but is one four,
// while X.XXX.X (the middle stone placed last) holds two.
int CountFours(PlainBoard& b, int x, int y, int dx, int dy) {
    std::set<std::set<int>> fours;  // each four as its stones' steps from (x, y)
    for (int k = -4; k <= 4; ++k) {
        const int qx = x + k * dx, qy = y + k * dy;
        if (k == 0 || !IsEmpty(b, qx, qy)) continue;
        TrialStone completing(b, qx, qy, BLACK);
        const Run run = RunThrough(b, x, y, dx, dy);
        if (run.length() != 5) continue;
        std::set<int> four;
        for (int step = run.first; step <= run.last; ++step) {
            if (step != k) four.insert(step);
        }
        fours.insert(four);
    }
    return static_cast<int>(fours.size());
}

// Whether the black stone at (x, y) lies in an open four along the line: four black stones in an
// unbroken row, each end an empty point where black makes exactly five.
bool InOpenFour(PlainBoard& b, int x, int y, int dx, int dy) {
    const Run run = RunThrough(b, x, y, dx, dy);
    if (run.length() != 4) return false;
    for (const int end : {run.first - 1, run.last + 1}) {
        const int ex = x + end * dx, ey = y + end * dy;
        if (!IsEmpty(b, ex, ey)) return false;
        TrialStone five(b, ex, ey, BLACK);
        if (RunThrough(b, x, y, dx, dy).length() != 5) return false;
    }
    return true;
}

bool IsForbiddenForBlack(PlainBoard& b, int x, int y, int depth);

// Whether the black stone at (x, y) makes a three along the line: one more black stone, on a
// point that is not itself forbidden, would give an open four holding (x, y).
bool MakesThree(PlainBoard& b, int x, int y, int dx, int dy, int depth) {
    for (int k = -4; k <= 4; ++k) {
        const int qx = x + k * dx, qy = y + k * dy;
        if (k == 0 || !IsEmpty(b, qx, qy)) continue;
        bool open_four;
        {
            TrialStone stone(b, qx, qy, BLACK);
            open_four = InOpenFour(b, x, y, dx, dy);
        }
        if (open_four && (depth >= kDeepestThree || !IsForbiddenForBlack(b, qx, qy, depth + 1))) {
            return true;
        }
    }
    return false;
}

// Whether a black stone on the empty point (x, y) is forbidden in renju; depth counts the threes
// whose open-four points led here.
bool IsForbiddenForBlack(PlainBoard& b, int x, int y, int depth) {
    TrialStone stone(b, x, y, BLACK);
    bool overline = false;
    for (const auto& line : kLines) {
        const int length = RunThrough(b, x, y, line[0], line[1]).length();
        if (length == 5) return false;  // a five wins whatever else the stone makes
        if (length > 5) overline = true;
    }
    if (overline) return true;
    int fours = 0;
    int threes = 0;
    for (const auto& line : kLines) {
        const int fours_here = CountFours(b, x, y, line[0], line[1]);
        fours += fours_here;
        // A line with a four holds no three: four-three is allowed.
        if (fours_here == 0 && MakesThree(b, x, y, line[0], line[1], depth)) ++threes;
    }
    return fours >= 2 || threes >= 2;
}

bool MakesWinningFive(PlainBoard& b, Rule rule, int x, int y, int side) {
    TrialStone stone(b, x, y, side);
    for (const auto& line : kLines) {
        const int length = RunThrough(b, x, y, line[0], line[1]).length();
        const bool exactly_five_wins =
            rule == Rule::kStandard || (rule == Rule::kRenju && side == BLACK);
        if (exactly_five_wins ? length == 5 : length >= 5) return true;
    }
    return false;
}

}  // namespace

MoveVerdict JudgeMove(const PlainBoard& board, Rule rule, int x, int y, int side) {
    if (!board.Inside(x, y) || board.at(x, y) != EMPTY) return MoveVerdict::kNothing;
    PlainBoard trial = board;
    if (MakesWinningFive(trial, rule, x, y, side)) return MoveVerdict::kWins;
    if (rule == Rule::kRenju && side == BLACK && IsForbiddenForBlack(trial, x, y, 0)) {
        return MoveVerdict::kForbidden;
    }
    return MoveVerdict::kNothing;
}

}  // namespace menrak
