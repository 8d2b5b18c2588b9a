#include "strong/forbidden_point.h"

#include <array>

namespace menrak::strong {

namespace {

// Judges points of one position with further black stones imagined on it, as the threes of a
// double three are tried: the keys of a point are read from the position while no stone is
// imagined, and from the cells otherwise.
class Judge {
  public:
    explicit Judge(const Position& position)
        : position_(position), table_(BothLineShapes(Rule::kRenju)) {}

    bool Forbidden(int cell);

  private:
    int At(int cell) const {
        for (int i = 0; i < imagined_count_; ++i) {
            if (imagined_[i] == cell) return BLACK;
        }
        return position_.at(cell);
    }

    std::uint32_t Key(int cell, int line) const {
        if (imagined_count_ == 0) return position_.line_key(cell, line);
        std::uint32_t key = 0;
        for (int step = -kMaxReach; step <= kMaxReach; ++step) {
            if (step == 0) continue;
            const auto code = static_cast<std::uint32_t>(At(cell + step * kLineStep[line]));
            key |= code << (2 * DigitOfStep(step));
        }
        return key;
    }

    // Black's shape and forbidding bit at a point on a line with that key.
    int BlackShape(std::uint32_t key) const { return table_[key] & 15; }

    const Position& position_;
    const std::uint8_t* table_;
    std::array<int, kMaxPointCount> imagined_;
    int imagined_count_ = 0;
};

bool Judge::Forbidden(int cell) {
    std::uint32_t keys[kLineCount];
    int fours = 0;
    int threes = 0;
    bool forbids = false;
    for (int line = 0; line < kLineCount; ++line) {
        keys[line] = Key(cell, line);
        const int black = BlackShape(keys[line]);
        const auto shape = static_cast<Shape>(black & (kForbiddingBit - 1));
        if (shape == Shape::kFive) return false;
        forbids = forbids || (black & kForbiddingBit) != 0;
        fours += shape == Shape::kOpenFour || shape == Shape::kClosedFour;
        threes += shape == Shape::kOpenThree;
    }
    if (forbids || fours >= 2) return true;
    if (threes < 2) return false;
    // With the stone on cell, a three counts where one of the points making it an open four is
    // allowed.
    imagined_[imagined_count_++] = cell;
    int real_threes = 0;
    for (int line = 0; line < kLineCount && real_threes < 2; ++line) {
        if (static_cast<Shape>(BlackShape(keys[line])) != Shape::kOpenThree) continue;
        for (int step = -4; step <= 4; ++step) {
            const int other = cell + step * kLineStep[line];
            if (step == 0 || At(other) != kEmptyCode) continue;
            const std::uint32_t with_other = keys[line] | BLACK << (2 * DigitOfStep(step));
            if (static_cast<Shape>(BlackShape(with_other)) != Shape::kOpenFour) continue;
            if (!Forbidden(other)) {
                ++real_threes;
                break;
            }
        }
    }
    --imagined_count_;
    return real_threes >= 2;
}

}  // namespace

bool IsForbidden(const Position& position, int cell) {
    assert(position.rule() == Rule::kRenju && position.at(cell) == kEmptyCode);
    Judge judge(position);
    return judge.Forbidden(cell);
}

}  // namespace menrak::strong
