#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "strong/position.h"
#include "strong/strong_search.h"
#include "tactics_set.h"

namespace menrak::strong {
namespace {

using testing::TacticsPosition;

// Enough for every position of the suite; the Release build looks at this many in well under a
// second.
constexpr std::int64_t kTacticsNodes = 150000;
constexpr std::size_t kTacticsTable = 8u << 20;
// A search places millions of stones: builds with assertions check every hundredth of them here,
// and every one in the other tests.
constexpr int kTacticsCheckEvery = 100;

class CheckEveryFew {
  public:
    CheckEveryFew() { Position::CheckEvery(kTacticsCheckEvery); }
    ~CheckEveryFew() { Position::CheckEvery(1); }
    CheckEveryFew(const CheckEveryFew&) = delete;
    CheckEveryFew& operator=(const CheckEveryFew&) = delete;
};

// The suite as read when the tests start; a fault in it becomes one position that fails with it.
// misses: the positions of misses.txt by name, with why each is missed.
struct Suite {
    std::vector<TacticsPosition> positions;
    std::map<std::string, std::string> misses;
    std::string error;

    Suite() {
        if (!testing::LoadTactics(MENRAK_TACTICS_DIR, positions, error) || positions.empty()) {
            if (error.empty()) error = "the tactics suite lists no position";
            positions.assign(1, TacticsPosition{});
            positions[0].name = "suite";
        }
        std::ifstream list(std::string(MENRAK_TACTICS_DIR) + "/misses.txt");
        for (std::string line; std::getline(list, line);) {
            if (line.empty() || line[0] == '#') continue;
            const auto space = line.find(' ');
            misses[line.substr(0, space)] =
                space == std::string::npos ? "" : line.substr(space + 1);
        }
    }
};

const Suite& TheSuite() {
    static const Suite suite;
    return suite;
}

// Each position is a test of its own, so that each has its own time limit and they can run
// side by side.
class TacticsPositionTest : public ::testing::TestWithParam<TacticsPosition> {};

TEST_P(TacticsPositionTest, IsSolvedWithinItsNodes) {
    ASSERT_EQ(TheSuite().error, "");
    const TacticsPosition& position = GetParam();
    const CheckEveryFew check;
    StrongSearch search(kTacticsTable);
    StrongLimits limits;
    limits.nodes = kTacticsNodes;
    const StrongResult result = search.Think(position.board, position.side, limits);
    const std::pair<int, int> move{result.x - kFirstPoint, result.y - kFirstPoint};
    const bool solved =
        std::find(position.answers.begin(), position.answers.end(), move) != position.answers.end();
    const auto miss = TheSuite().misses.find(position.name);
    if (miss != TheSuite().misses.end()) {
        ASSERT_FALSE(solved) << position.name << " is solved now: take it off misses.txt";
        GTEST_SKIP() << position.name << " is a known miss: " << miss->second;
    }
    EXPECT_TRUE(solved) << position.name << " (" << position.kind << "): played " << move.first
                        << "," << move.second << " by " << result.reason;
}

INSTANTIATE_TEST_SUITE_P(Suite, TacticsPositionTest, ::testing::ValuesIn(TheSuite().positions),
                         [](const ::testing::TestParamInfo<TacticsPosition>& info) {
                             // Test names take letters, digits and '_' only.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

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
