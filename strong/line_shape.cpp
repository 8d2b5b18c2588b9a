#include "strong/line_shape.h"

#include <array>
#include <cstdint>
#include <vector>

#include "board/board.h"

namespace menrak::strong {

namespace {

// Nine cells of a line, the point in the middle.
using Line = std::array<int, 9>;
constexpr int kMiddle = 4;

Line Unpack(std::uint16_t key) {
    Line line{};
    for (int step = -4; step <= 4; ++step) {
        line[kMiddle + step] = step == 0 ? kEmptyCode : (key >> (2 * DigitOfStep(step))) & 3;
    }
    return line;
}

// The unbroken run of side's stones through the middle, the middle counted as side's.
int RunThroughMiddle(const Line& line, int side) {
    int run = 1;
    for (int i = kMiddle - 1; i >= 0 && line[i] == side; --i)
        ++run;
    for (int i = kMiddle + 1; i < 9 && line[i] == side; ++i)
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

// The shape of side's stone in the middle of line (the middle taken as side's). A stone added
// elsewhere counts only where it builds with the middle: every five tried runs through it.
Shape Classify(Line& line, int side, int stones_added) {
    if (RunThroughMiddle(line, side) >= 5) return Shape::kFive;
    if (stones_added == 3) return Shape::kNone;  // a two needs three more stones to be five
    int best_count[kShapeCount] = {};
    for (int i = 0; i < 9; ++i) {
        if (i == kMiddle || line[i] != kEmptyCode) continue;
        line[i] = side;
        const Shape shape = Classify(line, side, stones_added + 1);
        line[i] = kEmptyCode;
        ++best_count[static_cast<int>(shape)];
    }
    return FromCounts(best_count);
}

// The table for one side, each key worked out from the keys with one more stone of the side,
// which are looked up, not tried again: the same rule as Classify, remembered.
class SideTable {
  public:
    explicit SideTable(int side) : side_(side), shapes_(kLineKeys, kUnknown) {
        for (int key = 0; key < kLineKeys; ++key)
            Of(static_cast<std::uint16_t>(key));
    }

    Shape operator[](std::uint16_t key) const { return static_cast<Shape>(shapes_[key]); }

  private:
    static constexpr std::uint8_t kUnknown = 255;

    Shape Of(std::uint16_t key) {
        if (shapes_[key] != kUnknown) return static_cast<Shape>(shapes_[key]);
        Line line = Unpack(key);
        Shape shape = Shape::kNone;
        if (RunThroughMiddle(line, side_) >= 5) {
            shape = Shape::kFive;
        } else {
            int count[kShapeCount] = {};
            for (int step = -4; step <= 4; ++step) {
                if (step == 0 || line[kMiddle + step] != kEmptyCode) continue;
                const int shift = 2 * DigitOfStep(step);
                ++count[static_cast<int>(Of(static_cast<std::uint16_t>(key | side_ << shift)))];
            }
            shape = FromCounts(count);
        }
        shapes_[key] = static_cast<std::uint8_t>(shape);
        return shape;
    }

    int side_;
    std::vector<std::uint8_t> shapes_;
};

}  // namespace

Shape SlowLineShape(int side, std::uint16_t key) {
    Line line = Unpack(key);
    return Classify(line, side, 0);
}

namespace {

const SideTable* Tables() {
    static const SideTable tables[2] = {SideTable(BLACK), SideTable(WHITE)};
    return tables;
}

}  // namespace

Shape LineShape(int side, std::uint16_t key) {
    return Tables()[side - 1][key];
}

const std::uint8_t* BothLineShapes() {
    static const std::vector<std::uint8_t> both = [] {
        std::vector<std::uint8_t> table(kLineKeys);
        for (int key = 0; key < kLineKeys; ++key) {
            const auto k = static_cast<std::uint16_t>(key);
            table[key] = static_cast<std::uint8_t>(static_cast<int>(Tables()[0][k]) |
                                                   static_cast<int>(Tables()[1][k]) << 4);
        }
        return table;
    }();
    return both.data();
}

}  // namespace menrak::strong
