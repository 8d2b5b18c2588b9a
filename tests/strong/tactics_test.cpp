#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "strong/strong_search.h"
#include "tactics_set.h"

namespace menrak::strong {
namespace {

using testing::TacticsPosition;

// Enough for every position of the suite; the Release build looks at this many in well under a
// second.
constexpr std::int64_t kTacticsNodes = 150000;
constexpr std::size_t kTacticsTable = 8u << 20;

TEST(TacticsTest, EveryPositionIsSolvedWithinItsNodes) {
    std::vector<TacticsPosition> positions;
    std::string error;
    ASSERT_TRUE(testing::LoadTactics(MENRAK_TACTICS_DIR, positions, error)) << error;
    ASSERT_FALSE(positions.empty());
    int solved = 0;
    for (const TacticsPosition& position : positions) {
        StrongSearch search(kTacticsTable);
        StrongLimits limits;
        limits.nodes = kTacticsNodes;
        const StrongResult result = search.Think(position.board, position.side, limits);
        const std::pair<int, int> move{result.x - kFirstPoint, result.y - kFirstPoint};
        const bool right = std::find(position.answers.begin(), position.answers.end(), move) !=
                           position.answers.end();
        EXPECT_TRUE(right) << position.name << " (" << position.kind << "): played " << move.first
                           << "," << move.second << " by " << result.reason;
        if (right) ++solved;
    }
    std::cout << "tactics: " << solved << " of " << positions.size() << " solved\n";
}

TEST(TacticsTest, ListLines) {
    TacticsPosition position;
    std::string error;
    ASSERT_TRUE(testing::ParseTacticsLine("vcf_8 white win 3,4 18,0", position, error)) << error;
    EXPECT_EQ(position.name, "vcf_8");
    EXPECT_EQ(position.side, WHITE);
    EXPECT_EQ(position.kind, "win");
    EXPECT_EQ(position.answers, (std::vector<std::pair<int, int>>{{3, 4}, {18, 0}}));

    struct Bad {
        const char* line;
        const char* error;
    };
    const Bad bad[] = {
        {"a black", "expected <name> <side> <kind> <answer>..."},
        {"a red win 1,1", "the side is black or white, not 'red'"},
        {"a black draw 1,1", "the kind is win, defend, five or block, not 'draw'"},
        {"a black win", "no answer given"},
        {"a black win 1,19", "'1,19' is no point x,y on the board"},
        {"a black win 1;2", "'1;2' is no point x,y on the board"},
        {"a black win 1,2,", "'1,2,' is no point x,y on the board"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(testing::ParseTacticsLine(b.line, position, error)) << b.line;
        EXPECT_EQ(error, b.error) << b.line;
    }
}

}  // namespace
}  // namespace menrak::strong
