#include "strong/strong_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(StrongSearchTest, TheTableKeepsItsSize) {
    StrongSearch search(kSmallTable);
    EXPECT_LE(search.table_bytes(), kSmallTable);
    search.ResizeTable(100000);
    EXPECT_LE(search.table_bytes(), 100000u);
    EXPECT_GE(search.table_bytes(), 100000u / 2);
}

}  // namespace
}  // namespace menrak::strong
