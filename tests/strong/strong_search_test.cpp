#include "strong/strong_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rule.h"
#include "strong/forbidden_point.h"
#include "strong/position.h"
#include "strong/threat_search.h"
#include "strong_test_boards.h"

namespace menrak::strong {
namespace {

constexpr std::size_t kSmallTable = 1u << 20;
constexpr std::int64_t kNodes = 20000;

StrongResult Think(const BoardGrid& board, int side, std::int64_t nodes = kNodes) {
    StrongSearch search(kSmallTable);
    StrongLimits limits;
    limits.nodes = nodes;
    return search.Think(board, side, limits);
}

// The result's point in protocol coordinates, "x,y".
std::string Point(const StrongResult& result) {
    return std::to_string(result.x - kFirstPoint) + "," + std::to_string(result.y - kFirstPoint);
}

TEST(StrongSearchTest, ForcedMoves) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // drawn from (5, 5)
        int side;
        const char* point;
        const char* reason;
    };
    const Case cases[] = {
        {"its own five before blocking one", {"xxxx.", ".....", "oooo."}, WHITE, "4,7", "five"},
        {"a four blocked", {"oxxxx.", "......", ".ooo.."}, WHITE, "10,5", "block"},
        {"a double three made, found after the search by fours has spent its nodes",
         {"xx..", "..x.", "..x."},
         BLACK,
         "7,5",
         "vct"},
        {"an open four made", {".....", ".xxx."}, BLACK, "5,6", "vcf"},
    };
    for (const Case& c : cases) {
        const StrongResult result = Think(testing::Drawn(5, 5, c.rows), c.side);
        EXPECT_EQ(Point(result), c.point) << c.what;
        EXPECT_STREQ(result.reason, c.reason) << c.what;
    }
}

// After the answer of the side to move, its opponent has no win by threats left.
void ExpectThreatsStopped(const BoardGrid& board, int side) {
    const StrongResult result = Think(board, side, 200000);
    ASSERT_NE(result.x, 0);
    Position position;
    position.Load(board, side);
    position.Play(CellOf(result.x - kFirstPoint, result.y - kFirstPoint));
    SearchBudget budget(SearchBudget::kNoLimit, std::nullopt, nullptr);
    ThreatSearch threats(position, budget);
    EXPECT_EQ(threats.FindVcf(20, 200000), -1) << Point(result);
    EXPECT_EQ(threats.FindVct(4, 200000), -1) << Point(result);
}

// Black threatens a fork; of White's answers only two leave Black no win by threats.
TEST(StrongSearchTest, StopsAFourThreeBeforeItIsMade) {
    ExpectThreatsStopped(testing::Drawn(5, 9, {"oxxx.", "..o..", "...ox", "....x"}), WHITE);
}

TEST(StrongSearchTest, StopsADoubleThreeBeforeItIsMade) {
    ExpectThreatsStopped(testing::Drawn(7, 9, {"xx..", ".o.x", "...x", "..o."}), WHITE);
}

TEST(StrongSearchTest, TheSameNodeLimitGivesTheSameAnswer) {
    const BoardGrid board = testing::Drawn(7, 7,
                                           {
                                               ".o...",
                                               ".xo..",
                                               "xxo..",
                                               "o.xx.",
                                               "..o..",
                                           });
    const StrongResult first = Think(board, BLACK, 30000);
    const StrongResult second = Think(board, BLACK, 30000);
    EXPECT_EQ(Point(first), Point(second));
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.depth, second.depth);
    EXPECT_EQ(first.nodes, second.nodes);
    EXPECT_LE(first.nodes, 30000);
    EXPECT_GE(first.depth, 2);
}

TEST(StrongSearchTest, EmptyAndFullBoards) {
    EXPECT_EQ(Point(Think(BoardGrid(), BLACK)), "9,9");
    BoardGrid full;
    // Pairs along each row, shifted by two on the next: no line holds more than two alike.
    for (int x = kFirstPoint; x <= kLastPoint; ++x) {
        for (int y = kFirstPoint; y <= kLastPoint; ++y)
            full[x][y] = (x + 2 * y) % 4 < 2 ? BLACK : WHITE;
    }
    const StrongResult none = Think(full, BLACK);
    EXPECT_EQ(none.x, 0);
    EXPECT_STREQ(none.reason, "none");
}

StrongResult Think(const GameSetup& setup, const std::vector<Stone>& stones, int side,
                   std::int64_t nodes = kNodes) {
    StrongSearch search(kSmallTable);
    StrongLimits limits;
    limits.nodes = nodes;
    return search.Think(setup, stones, side, limits);
}

std::string Point(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

TEST(StrongSearchTest, BoardsOfEverySizeAndShape) {
    struct Case {
        GameSetup setup;
        std::vector<Stone> stones;
        int side;
        const char* point;
        const char* reason;
    };
    const Case cases[] = {
        {{5, 5}, {}, BLACK, "2,2", "search"},
        {{22, 22}, {}, BLACK, "11,11", "search"},
        {{10, 6}, {}, BLACK, "5,3", "search"},
        // A four along the bottom row of a tall board closes at the corner: one point is left.
        {{8, 20}, testing::StonesAt(4, 19, {"xxxx"}), BLACK, "3,19", "five"},
        {{8, 20}, testing::StonesAt(4, 19, {"xxxx"}), WHITE, "3,19", "block"},
        {{20, 8}, testing::StonesAt(15, 1, {"o", ".o", "..o", "...o"}), WHITE, "14,0", "five"},
        // No answer for what is no game.
        {{4, 19}, {}, BLACK, "-1,-1", "none"},
        {{9, 9}, testing::StonesAt(8, 9, {"x"}), WHITE, "-1,-1", "none"},
        {{9, 9}, {{3, 3, BLACK}, {3, 3, WHITE}}, WHITE, "-1,-1", "none"},
    };
    for (const Case& c : cases) {
        const StrongResult result = Think(c.setup, c.stones, c.side);
        const std::string where =
            std::to_string(c.setup.width) + "x" + std::to_string(c.setup.height);
        EXPECT_EQ(Point(result.x, result.y), c.point) << where;
        EXPECT_STREQ(result.reason, c.reason) << where;
    }
}

TEST(StrongSearchTest, FivesAsEachRuleCountsThem) {
    struct Case {
        Rule rule;
        int side;
        const char* row;  // drawn from (3, 3); the gap at (6, 3) makes six
        bool five;
    };
    const Case cases[] = {
        {Rule::kFreestyle, BLACK, "xxx.xx", true}, {Rule::kStandard, BLACK, "xxx.xx", false},
        {Rule::kRenju, BLACK, "xxx.xx", false},    {Rule::kRenju, WHITE, "ooo.oo", true},
        {Rule::kStandard, WHITE, "ooo.oo", false},
    };
    for (const Case& c : cases) {
        const StrongResult result =
            Think({15, 15, c.rule}, testing::StonesAt(3, 3, {c.row}), c.side);
        const std::string where = std::to_string(static_cast<int>(c.rule)) + " " + c.row;
        EXPECT_EQ(std::string(result.reason) == "five", c.five) << where << ": " << result.reason;
        EXPECT_EQ(Point(result.x, result.y) == "6,3", c.five) << where;
    }
}

// Black's block of white's four would be an overline: under renju white wins by that four, under
// standard black blocks it.
TEST(StrongSearchTest, WhiteWinsByAFourBlackMayNotBlock) {
    const std::vector<Stone> stones = testing::StonesAt(3, 6,
                                                        {
                                                            "...x..",
                                                            "xxx.xx",
                                                            "...o..",
                                                            "...o..",
                                                            "...o..",
                                                            "......",
                                                            "...x..",
                                                        });
    const StrongResult renju = Think({15, 15, Rule::kRenju}, stones, WHITE);
    EXPECT_EQ(Point(renju.x, renju.y), "6,11");
    EXPECT_STREQ(renju.reason, "vcf");
    const StrongResult standard = Think({15, 15, Rule::kStandard}, stones, WHITE);
    EXPECT_STRNE(standard.reason, "vcf");
}

// Black's double three is its best move under free-style and forbidden under renju; in whole
// games between two Level 4 players under renju black never plays a forbidden point.
TEST(StrongSearchTest, BlackNeverPlaysAForbiddenPoint) {
    const std::vector<Stone> double_three = testing::StonesAt(3, 5, {"xx..", "..x.", "..x."});
    EXPECT_EQ(Point(5, 5), [&] {
        const StrongResult r = Think({15, 15, Rule::kFreestyle}, double_three, BLACK);
        return Point(r.x, r.y);
    }());
    const StrongResult renju = Think({15, 15, Rule::kRenju}, double_three, BLACK);
    EXPECT_NE(Point(renju.x, renju.y), "5,5");

    for (const int size : {15, 9}) {
        PlainBoard plain(size, size);
        for (int move = 0; move < 50; ++move) {
            const int side = move % 2 == 0 ? BLACK : WHITE;
            StrongSearch search(kSmallTable);
            StrongLimits limits;
            limits.nodes = 1500 + 37 * move;
            const StrongResult result = search.Think(plain, Rule::kRenju, side, limits);
            ASSERT_GE(result.x, 0) << "move " << move;
            const MoveVerdict verdict = JudgeMove(plain, Rule::kRenju, result.x, result.y, side);
            ASSERT_NE(verdict, MoveVerdict::kForbidden) << "move " << move;
            ASSERT_EQ(plain.at(result.x, result.y), EMPTY) << "move " << move;
            plain.set(result.x, result.y, side);
            if (verdict == MoveVerdict::kWins) break;
        }
    }
}

TEST(StrongSearchTest, TheTableKeepsItsSize) {
    StrongSearch search(kSmallTable);
    EXPECT_LE(search.table_bytes(), kSmallTable);
    search.ResizeTable(100000);
    EXPECT_LE(search.table_bytes(), 100000u);
    EXPECT_GE(search.table_bytes(), 100000u / 2);
}

}  // namespace
}  // namespace menrak::strong
