#include "strong/point_shapes.h"

namespace menrak::strong {

namespace {

// The worth of each line shape, weakest first: one more stone turns a shape into the next class,
// and each class is worth several of the one below.
constexpr int kShapeValue[kShapeCount] = {0, 3, 10, 12, 45, 60, 800, 10000};
constexpr int kFourThreeBonus = 600;
constexpr int kDoubleFourBonus = 800;
constexpr int kDoubleThreeBonus = 250;

}  // namespace

int PointValue(const PointShapes& shapes) {
    int value = 0;
    for (int shape = 0; shape < kShapeCount; ++shape)
        value += kShapeValue[shape] * shapes.count[shape];
    const int fours = shapes[Shape::kOpenFour] + shapes[Shape::kClosedFour];
    if (fours >= 2) value += kDoubleFourBonus;
    if (fours >= 1 && shapes.OpenThree()) value += kFourThreeBonus;
    if (shapes[Shape::kOpenThree] >= 2) value += kDoubleThreeBonus;
    return value;
}

}  // namespace menrak::strong
