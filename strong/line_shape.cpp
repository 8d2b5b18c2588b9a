#include "strong/line_shape.h"

#include <array>
#include <cstdint>
#include <vector>

#include "board/board.h"

namespace menrak::strong {

namespace {

// What makes a five for one side under a rule, and whether overlines and fours forbid.
struct FiveRule {
    int side;
    bool exact;        // only exactly five in a row is a five; more is nothing
    bool renju_black;  // an overline or two fours on one line forbid the point
};

FiveRule FiveRuleOf(Rule rule, int side) {
    const bool renju_black = rule == Rule::kRenju && side == BLACK;
    return {side, rule == Rule::kStandard || renju_black, renju_black};
}

// Eleven cells of a line, the point in the middle.
constexpr int kMiddle = kMaxReach;
using Line = std::array<int, 2 * kMaxReach + 1>;

Line Unpack(std::uint32_t key) {
    Line line{};
    for (int step = -kMaxReach; step <= kMaxReach; ++step)
        line[kMiddle + step] = step == 0 ? kEmptyCode : (key >> (2 * DigitOfStep(step))) & 3;
    return line;
}

// The unbroken run of side's stones through the middle, the middle counted as side's.
int RunThroughMiddle(const Line& line, int side) {
    int run = 1;
    for (int i = kMiddle - 1; i >= 0 && line[i] == side; --i)
        ++run;
    for (int i = kMiddle + 1; i < static_cast<int>(line.size()) && line[i] == side; ++i)
        ++run;
    return run;
}

// What a stone makes, from how many points of each shape one more stone could bring: the
// definition of every shape but the five.
Shape FromCounts(const int (&count)[kShapeCount]) {
    const auto n = [&](Shape s) { return count[static_cast<int>(s)]; };
    if (n(Shape::kFive) >= 2) return Shape::kOpenFour;
    if (n(Shape::kFive) == 1) return Shape::kClosedFour;
    if (n(Shape::kOpenFour) > 0) return Shape::kOpenThree;
    if (n(Shape::kClosedFour) > 0) return Shape::kClosedThree;
    if (n(Shape::kOpenThree) > 0) return Shape::kOpenTwo;
    if (n(Shape::kClosedThree) > 0) return Shape::kClosedTwo;
    return Shape::kNone;
}

// A shape and, for black under renju, whether the line forbids the point: one byte as in the
// tables.
std::uint8_t Packed(Shape shape, bool forbids) {
    return static_cast<std::uint8_t>(static_cast<int>(shape) | (forbids ? kForbiddingBit : 0));
}

// The points completing five, as steps from the middle in order. They are two fours on the one
// line rather than one open four unless they are two and lie five apart, the ends of its four
// stones.
struct FiveSteps {
    int step[8];
    int count = 0;

    void Add(int s) { step[count++] = s; }
    bool TwoFoursInLine() const { return count > 2 || (count == 2 && step[1] - step[0] != 5); }
};

// The shape of the side's stone in the middle of line (taken as the side's). A stone added
// elsewhere counts only where it builds with the middle: every five tried runs through it. A
// stone that would make the line forbidding counts as nothing.
std::uint8_t Classify(Line& line, const FiveRule& rule, int stones_added) {
    const int run = RunThroughMiddle(line, rule.side);
    if (run == 5 || (run > 5 && !rule.exact)) return Packed(Shape::kFive, false);
    if (run > 5) return Packed(Shape::kNone, rule.renju_black);
    if (stones_added == 3) return Packed(Shape::kNone, false);  // three more stones to a five
    int count[kShapeCount] = {};
    FiveSteps fives;
    for (int step = -4; step <= 4; ++step) {
        const int i = kMiddle + step;
        if (step == 0 || line[i] != kEmptyCode) continue;
        line[i] = rule.side;
        const std::uint8_t shape = Classify(line, rule, stones_added + 1);
        line[i] = kEmptyCode;
        if (shape & kForbiddingBit) continue;
        ++count[shape];
        if (static_cast<Shape>(shape) == Shape::kFive) fives.Add(step);
    }
    return Packed(FromCounts(count), rule.renju_black && fives.TwoFoursInLine());
}

// The table for one side and rule, each key worked out from the keys with one more stone of the
// side, which are looked up, not tried again: the same rule as Classify, remembered.
class SideTable {
  public:
    SideTable(const FiveRule& rule, int key_count) : rule_(rule), shapes_(key_count, kUnknown) {
        for (int key = 0; key < key_count; ++key)
            Of(static_cast<std::uint32_t>(key));
    }

    std::uint8_t operator[](std::uint32_t key) const { return shapes_[key]; }

  private:
    static constexpr std::uint8_t kUnknown = 255;

    std::uint8_t Of(std::uint32_t key) {
        if (shapes_[key] != kUnknown) return shapes_[key];
        const Line line = Unpack(key);
        const int run = RunThroughMiddle(line, rule_.side);
        std::uint8_t shape = 0;
        if (run == 5 || (run > 5 && !rule_.exact)) {
            shape = Packed(Shape::kFive, false);
        } else if (run > 5) {
            shape = Packed(Shape::kNone, rule_.renju_black);
        } else {
            int count[kShapeCount] = {};
            FiveSteps fives;
            for (int step = -4; step <= 4; ++step) {
                if (step == 0 || line[kMiddle + step] != kEmptyCode) continue;
                const std::uint8_t more = Of(key | rule_.side << (2 * DigitOfStep(step)));
                if (more & kForbiddingBit) continue;
                ++count[more];
                if (static_cast<Shape>(more) == Shape::kFive) fives.Add(step);
            }
            shape = Packed(FromCounts(count), rule_.renju_black && fives.TwoFoursInLine());
        }
        shapes_[key] = shape;
        return shape;
    }

    FiveRule rule_;
    std::vector<std::uint8_t> shapes_;
};

std::vector<std::uint8_t> BuildBoth(Rule rule) {
    const int key_count = KeyReach(rule) == 4 ? kShortKeyCount : kLongKeyCount;
    const SideTable black(FiveRuleOf(rule, BLACK), key_count);
    // White's five under renju is free-style's, which reads four cells each way.
    const bool white_short = rule == Rule::kRenju;
    const SideTable white(FiveRuleOf(rule, WHITE), white_short ? kShortKeyCount : key_count);
    const std::uint32_t white_mask = white_short ? kShortKeyCount - 1 : key_count - 1;
    std::vector<std::uint8_t> both(key_count);
    for (int key = 0; key < key_count; ++key) {
        const auto k = static_cast<std::uint32_t>(key);
        both[key] = static_cast<std::uint8_t>(black[k] | white[k & white_mask] << 4);
    }
    return both;
}

}  // namespace

Shape SlowLineShape(Rule rule, int side, std::uint32_t key, bool* forbids) {
    Line line = Unpack(key);
    if (KeyReach(rule) == 4) line[0] = line[line.size() - 1] = kEmptyCode;
    // White's five under renju ignores the cells beyond four steps.
    if (rule == Rule::kRenju && side == WHITE) line[0] = line[line.size() - 1] = kEmptyCode;
    const std::uint8_t shape = Classify(line, FiveRuleOf(rule, side), 0);
    if (forbids) *forbids = (shape & kForbiddingBit) != 0;
    return static_cast<Shape>(shape & (kForbiddingBit - 1));
}

const std::uint8_t* BothLineShapes(Rule rule) {
    switch (rule) {
        case Rule::kStandard: {
            static const std::vector<std::uint8_t> standard = BuildBoth(Rule::kStandard);
            return standard.data();
        }
        case Rule::kRenju: {
            static const std::vector<std::uint8_t> renju = BuildBoth(Rule::kRenju);
            return renju.data();
        }
        case Rule::kFreestyle:
            break;
    }
    static const std::vector<std::uint8_t> freestyle = BuildBoth(Rule::kFreestyle);
    return freestyle.data();
}

Shape LineShape(Rule rule, int side, std::uint32_t key) {
    // Free-style's keys end at step 4; the cells beyond are left out.
    if (KeyReach(rule) == 4) key &= kShortKeyCount - 1;
    const std::uint8_t both = BothLineShapes(rule)[key];
    return static_cast<Shape>((both >> (4 * (side - 1))) & (kForbiddingBit - 1));
}

}  // namespace menrak::strong
