#include "random_positions.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "ai/counters.h"
#include "ai/search.h"
#include "ai/search_context.h"
#include "board/five.h"

namespace menrak::test {

namespace {

int Uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

int RandomSide(std::mt19937& rng) {
    return Uniform(rng, 0, 1) == 0 ? BLACK : WHITE;
}

// Puts count stones of random colours on random EMPTY points that pass where(x, y).
template <typename Where>
void Scatter(std::mt19937& rng, BoardGrid& board, int count, Where where) {
    std::vector<std::pair<int, int>> free;
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            if (board[x][y] == EMPTY && where(x, y)) free.emplace_back(x, y);
        }
    }
    std::shuffle(free.begin(), free.end(), rng);
    for (int i = 0; i < count && i < static_cast<int>(free.size()); ++i) {
        board[free[i].first][free[i].second] = RandomSide(rng);
    }
}

void ScatterAnywhere(std::mt19937& rng, BoardGrid& board, int count) {
    Scatter(rng, board, count, [](int, int) { return true; });
}

// A short run of one side's stones with gaps, on a random line, somewhere on the board: the
// raw material of fours, threes and the forced points they make.
void PutLine(std::mt19937& rng, BoardGrid& board) {
    static constexpr const char* kShapes[] = {"xxxx",  "xxx", "xx.x", "x.xx", "xxx.x",
                                              "xx.xx", "xx",  "x.x",  ".xxx."};
    const char* shape = kShapes[Uniform(rng, 0, std::size(kShapes) - 1)];
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    const auto& step = kSteps[Uniform(rng, 0, 3)];
    const int side = RandomSide(rng);
    const int x0 = Uniform(rng, kFirstPoint, kLastPoint);
    const int y0 = Uniform(rng, kFirstPoint, kLastPoint);
    for (int k = 0; shape[k] != '\0'; ++k) {
        const int x = x0 + k * step[0];
        const int y = y0 + k * step[1];
        if (!IsPlayable(x, y)) return;
        if (shape[k] == 'x') board[x][y] = side;
    }
}

// Fills the board so that no line holds more than two stones of a colour in a row: colours in
// pairs along x + 2y (shifted at random), which leaves few shapes and so few forced points.
void FillWithoutRuns(std::mt19937& rng, BoardGrid& board) {
    const int shift = Uniform(rng, 0, 3);
    const int first = RandomSide(rng);
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            board[x][y] = (x + 2 * y + shift) % 4 < 2 ? first : Opponent(first);
        }
    }
}

// Whether some EMPTY point completes five, makes two fours, or a four and an open three, for
// either side: the search would stop at its forced scans.
bool HasForcedPoint(const BoardGrid& board) {
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y) {
            for (int side : {BLACK, WHITE}) {
                const int fours = CountFours(board, x, y, side);
                if (MakesFive(board, x, y, side) || fours >= 2 ||
                    (fours == 1 && CountThrees(board, x, y, side) != 0)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Empties count random points.
void Clear(std::mt19937& rng, BoardGrid& board, int count) {
    for (int i = 0; i < count; ++i) {
        board[Uniform(rng, kFirstPoint, kLastPoint)][Uniform(rng, kFirstPoint, kLastPoint)] = EMPTY;
    }
}

// Turns the stones on count random points into the other colour.
void Flip(std::mt19937& rng, BoardGrid& board, int count) {
    for (int i = 0; i < count; ++i) {
        int& cell =
            board[Uniform(rng, kFirstPoint, kLastPoint)][Uniform(rng, kFirstPoint, kLastPoint)];
        if (cell != EMPTY) cell = Opponent(cell);
    }
}

// A full board with an empty rectangle of 5 to 9 points a side, holding up to four stones.
void MakeRoom(std::mt19937& rng, BoardGrid& board) {
    FillWithoutRuns(rng, board);
    const int width = Uniform(rng, 5, 9);
    const int height = Uniform(rng, 5, 9);
    const int left = Uniform(rng, kFirstPoint, kLastPoint - width + 1);
    const int top = Uniform(rng, kFirstPoint, kLastPoint - height + 1);
    for (int x = left; x < left + width; ++x) {
        for (int y = top; y < top + height; ++y)
            board[x][y] = EMPTY;
    }
    Scatter(rng, board, Uniform(rng, 0, 4), [=](int x, int y) {
        return x >= left && x < left + width && y >= top && y < top + height;
    });
}

// A game of the computer against itself at depth 1, with now and then a random stone, from a
// random opening: positions whose shapes look like those of real play.
void Play(std::mt19937& rng, BoardGrid& board, int half_moves) {
    SearchContext state;
    state.Board = board;
    state.random.SeedRandom(static_cast<std::uint32_t>(rng()));
    int side = RandomSide(rng);
    for (int i = 0; i < half_moves; ++i, side = Opponent(side)) {
        if (Uniform(rng, 0, 4) == 0) {
            ScatterAnywhere(rng, state.Board, 1);
            continue;
        }
        const TSearchResult move = SearchMove(state, side, 1);
        if (!IsPlayable(move.X, move.Y)) break;
        state.Board[move.X][move.Y] = side;
    }
    board = state.Board;
}

}  // namespace

BoardGrid MakePosition(std::mt19937& rng, PositionKind kind) {
    BoardGrid board;
    switch (kind) {
        case PositionKind::kSparse:
            ScatterAnywhere(rng, board, Uniform(rng, 0, 8));
            break;
        case PositionKind::kPlayed:
            ScatterAnywhere(rng, board, Uniform(rng, 1, 3));
            Play(rng, board, Uniform(rng, 2, 70));
            break;
        case PositionKind::kCrowded:
            ScatterAnywhere(rng, board, Uniform(rng, 40, 250));
            break;
        case PositionKind::kEdges: {
            const int band = Uniform(rng, 0, 2);
            Scatter(rng, board, Uniform(rng, 3, 40), [band](int x, int y) {
                return x - kFirstPoint <= band || kLastPoint - x <= band ||
                       y - kFirstPoint <= band || kLastPoint - y <= band;
            });
            break;
        }
        case PositionKind::kThreats:
            ScatterAnywhere(rng, board, Uniform(rng, 0, 30));
            for (int n = Uniform(rng, 1, 4); n > 0; --n)
                PutLine(rng, board);
            break;
        case PositionKind::kNearlyFull:
            // Most such boards have a forced point; the others are the interesting ones.
            for (int attempt = 0; attempt < 200; ++attempt) {
                FillWithoutRuns(rng, board);
                Clear(rng, board, Uniform(rng, 1, 60));
                Flip(rng, board, Uniform(rng, 0, 4));
                if (!HasForcedPoint(board)) break;
            }
            break;
        case PositionKind::kRoom:
            // Again mostly forced points where the room meets the walls; keep the others.
            for (int attempt = 0; attempt < 200; ++attempt) {
                board.Reset();
                MakeRoom(rng, board);
                if (!HasForcedPoint(board)) break;
            }
            break;
        case PositionKind::kFull:
            FillWithoutRuns(rng, board);
            Flip(rng, board, Uniform(rng, 0, 6));
            break;
        case PositionKind::kScattered:
        case PositionKind::kFewScattered: {
            const int stones = Uniform(rng, 10, kind == PositionKind::kScattered ? 80 : 20);
            for (int attempt = 0; attempt < 200; ++attempt) {
                board.Reset();
                ScatterAnywhere(rng, board, stones);
                // As many stones of each side, give or take one.
                int n = 0;
                for (int x = kFirstPoint; x <= kLastPoint; ++x) {
                    for (int y = kFirstPoint; y <= kLastPoint; ++y) {
                        if (board[x][y] != EMPTY) board[x][y] = n++ % 2 == 0 ? BLACK : WHITE;
                    }
                }
                if (!HasForcedPoint(board)) break;
            }
            break;
        }
    }
    return board;
}

}  // namespace menrak::test
