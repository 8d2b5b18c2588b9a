#include "strong/line_shape.h"

#include <gtest/gtest.h>

#include <string>

#include "board/board.h"

namespace menrak::strong {
namespace {

// The key of a line picture of nine characters with the point in the middle: 'X' a black stone,
// 'O' a white one, '#' beyond the edge, anything else empty.
std::uint16_t KeyOf(const std::string& line) {
    std::uint16_t key = 0;
    for (int step = -4; step <= 4; ++step) {
        if (step == 0) continue;
        const char c = line[4 + step];
        const int code = c == 'X' ? BLACK : c == 'O' ? WHITE : c == '#' ? kWallCode : kEmptyCode;
        key |= static_cast<std::uint16_t>(code << (2 * DigitOfStep(step)));
    }
    return key;
}

TEST(LineShapeTest, TableAgreesWithTheRuleOnEveryKey) {
    for (int side : {BLACK, WHITE}) {
        for (int key = 0; key < kLineKeys; ++key) {
            const auto k = static_cast<std::uint16_t>(key);
            ASSERT_EQ(LineShape(side, k), SlowLineShape(side, k))
                << "side " << side << " key " << key;
        }
    }
}

TEST(LineShapeTest, ShapesOfBlackOnTheMiddlePoint) {
    struct Case {
        const char* line;
        Shape shape;
    };
    // '*' is the point; it is read as empty.
    const Case cases[] = {
        {"XXXX*....", Shape::kFive},        {"..XX*XX..", Shape::kFive},
        {"XXXX*XXXX", Shape::kFive},  // more than five wins too
        {".XXX*....", Shape::kOpenFour},    {"XXX.*.XXX", Shape::kOpenFour},  // two fives
        {"OXXX*...O", Shape::kClosedFour},  {"#XXX*....", Shape::kClosedFour},
        {"..X.*XX..", Shape::kClosedFour},  {"...X*X...", Shape::kOpenThree},
        {"..X.*X...", Shape::kOpenThree},   {"..OX*X...", Shape::kClosedThree},
        {"..X.*.X..", Shape::kClosedThree}, {"...X*....", Shape::kOpenTwo},
        {".O.X*....", Shape::kOpenTwo},     {"..OX*....", Shape::kClosedTwo},
        {"....*....", Shape::kNone},        {"....*OOOO", Shape::kNone},
        {"#OX.*.O..", Shape::kNone},  // no five fits between the white stones
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineShape(BLACK, KeyOf(c.line)), c.shape) << c.line;
        // The same line with the colours swapped is the same shape for white.
        std::string swapped = c.line;
        for (char& ch : swapped)
            ch = ch == 'X' ? 'O' : ch == 'O' ? 'X' : ch;
        EXPECT_EQ(LineShape(WHITE, KeyOf(swapped)), c.shape) << swapped;
    }
}

}  // namespace
}  // namespace menrak::strong
