#pragma once

// The search's scores, for the side to move: a win is kWinScore less the plies until the five, a
// loss its negative; everything else (the evaluation) lies well inside kWinThreshold.

namespace menrak::strong {

constexpr int kWinScore = 1000000;
constexpr int kWinThreshold = kWinScore - 1000;
constexpr int kInfinity = kWinScore + 1;

// Scores of won and lost positions count from the position stored, not from the root.
constexpr int ToTable(int score, int ply) {
    if (score > kWinThreshold) return score + ply;
    if (score < -kWinThreshold) return score - ply;
    return score;
}
constexpr int FromTable(int score, int ply) {
    if (score > kWinThreshold) return score - ply;
    if (score < -kWinThreshold) return score + ply;
    return score;
}

}  // namespace menrak::strong
