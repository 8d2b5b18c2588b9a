#include "strong/line_shape.h"

#include <gtest/gtest.h>

#include <string>

#include "board/board.h"

namespace menrak::strong {
namespace {

// The key of a line picture of nine or eleven characters with the point in the middle: 'X' a
// black stone, 'O' a white one, '#' beyond the edge, anything else empty.
std::uint32_t KeyOf(const std::string& line) {
    const int reach = static_cast<int>(line.size()) / 2;
    std::uint32_t key = 0;
    for (int step = -reach; step <= reach; ++step) {
        if (step == 0) continue;
        const char c = line[reach + step];
        const int code = c == 'X' ? BLACK : c == 'O' ? WHITE : c == '#' ? kWallCode : kEmptyCode;
        key |= static_cast<std::uint32_t>(code << (2 * DigitOfStep(step)));
    }
    return key;
}

TEST(LineShapeTest, FreestyleTableAgreesWithTheRuleOnEveryKey) {
    for (int side : {BLACK, WHITE}) {
        for (int key = 0; key < kShortKeyCount; ++key) {
            const auto k = static_cast<std::uint32_t>(key);
            ASSERT_EQ(LineShape(Rule::kFreestyle, side, k),
                      SlowLineShape(Rule::kFreestyle, side, k))
                << "side " << side << " key " << key;
        }
    }
}

// The tables of the exact rules have a million keys each: every third key of the cells within
// four steps, with each filling of the two cells beyond, for both sides.
TEST(LineShapeTest, ExactTablesAgreeWithTheRuleOnEveryNearKey) {
    for (const Rule rule : {Rule::kStandard, Rule::kRenju}) {
        const std::uint8_t* both = BothLineShapes(rule);
        for (int key = 0; key < kShortKeyCount; key += 3) {
            for (int beyond = 0; beyond < 16; ++beyond) {
                const auto k = static_cast<std::uint32_t>(key | beyond << 16);
                for (int side : {BLACK, WHITE}) {
                    bool forbids = false;
                    const Shape slow = SlowLineShape(rule, side, k, &forbids);
                    const int kept = (both[k] >> (4 * (side - 1))) & 15;
                    ASSERT_EQ(kept & 7, static_cast<int>(slow))
                        << "rule " << static_cast<int>(rule) << " side " << side << " key " << k;
                    ASSERT_EQ((kept & kForbiddingBit) != 0, forbids)
                        << "rule " << static_cast<int>(rule) << " side " << side << " key " << k;
                }
            }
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
        EXPECT_EQ(LineShape(Rule::kFreestyle, BLACK, KeyOf(c.line)), c.shape) << c.line;
        // The same line with the colours swapped is the same shape for white.
        std::string swapped = c.line;
        for (char& ch : swapped)
            ch = ch == 'X' ? 'O' : ch == 'O' ? 'X' : ch;
        EXPECT_EQ(LineShape(Rule::kFreestyle, WHITE, KeyOf(swapped)), c.shape) << swapped;
    }
}

TEST(LineShapeTest, ShapesWhereFiveMustBeExact) {
    struct Case {
        const char* line;  // eleven cells, '*' the point
        Rule rule;
        int side;
        Shape shape;
        bool forbids;
    };
    const Case cases[] = {
        {".XXXX*.....", Rule::kStandard, BLACK, Shape::kFive, false},
        {"XXXXX*.....", Rule::kStandard, BLACK, Shape::kNone, false},  // six is no five
        {"XXXXX*.....", Rule::kFreestyle, BLACK, Shape::kFive, false},
        {"...XX*XXX..", Rule::kRenju, BLACK, Shape::kNone, true},   // an overline is forbidden
        {"...OO*OOO..", Rule::kRenju, WHITE, Shape::kFive, false},  // and white's wins
        {"...OO*OOO..", Rule::kStandard, WHITE, Shape::kNone, false},
        // The point left of the four would make six: one point makes five.
        {"X.XXX*.....", Rule::kStandard, BLACK, Shape::kClosedFour, false},
        {"X.XXX*.....", Rule::kFreestyle, BLACK, Shape::kOpenFour, false},
        {"..XXX*.....", Rule::kRenju, BLACK, Shape::kOpenFour, false},
        // Two fours on one line: unstoppable where allowed, forbidden to black under renju.
        {"..X.X*X.X..", Rule::kStandard, BLACK, Shape::kOpenFour, false},
        {"..X.X*X.X..", Rule::kRenju, BLACK, Shape::kOpenFour, true},
        {"..O.O*O.O..", Rule::kRenju, WHITE, Shape::kOpenFour, false},
        {"...XX*.....", Rule::kRenju, BLACK, Shape::kOpenThree, false},
        // The four it can make beside it would be six at its left end: no open four.
        {"X.XX.*..X..", Rule::kRenju, BLACK, Shape::kClosedThree, false},
    };
    for (const Case& c : cases) {
        bool forbids = false;
        EXPECT_EQ(SlowLineShape(c.rule, c.side, KeyOf(c.line), &forbids), c.shape) << c.line;
        EXPECT_EQ(forbids, c.forbids) << c.line;
        EXPECT_EQ(LineShape(c.rule, c.side, KeyOf(c.line)), c.shape) << c.line;
    }
}

}  // namespace
}  // namespace menrak::strong
