#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/brain_protocol.h"
#include "strong/strong_search.h"
#include "tests/engine/feed_brain.h"

// Level 4 in the protocol mode: the same conversation as the other levels, node-limited here so
// that every answer is reproducible.

namespace menrak {
namespace {

constexpr std::int64_t kNodes = 4000;

TEST(StrongBrain, PlaysItsFiveAndBlocksTheOpponents) {
    BrainProtocol brain(4, 1);
    brain.UseStrongSearch(kNodes);
    Feed(brain, {"START 19"});
    // Own stones (field 1) on row 3, the opponent's on row 5: each has four.
    const std::vector<std::string> both_fours = {"BOARD", "3,3,1", "4,3,1", "5,3,1",
                                                 "6,3,1", "3,5,2", "4,5,2", "5,5,2",
                                                 "6,5,2", "0,0,2", "DONE"};
    const std::vector<std::string> five = Feed(brain, both_fours);
    ASSERT_EQ(five.size(), 1u);
    EXPECT_TRUE(five[0] == "2,3" || five[0] == "7,3") << five[0];

    const std::vector<std::string> opponent_four = {"BOARD", "3,3,1", "4,3,1", "5,3,1", "3,5,2",
                                                    "4,5,2", "5,5,2", "6,5,2", "2,5,1", "DONE"};
    EXPECT_EQ(Feed(brain, opponent_four), std::vector<std::string>{"7,5"});
}

TEST(StrongBrain, AGameIsPlayedTheSameWayTwice) {
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        BrainProtocol brain(4, 1);
        brain.UseStrongSearch(kNodes);
        std::vector<std::string> answers = Feed(brain, {"START 19", "BEGIN"});
        // The opponent answers each move on the next point of the first column.
        for (int y = 0; y < 6 && !answers.empty() && !answers.back().starts_with("ERROR"); ++y) {
            for (std::string& answer : Feed(brain, {"TURN 0," + std::to_string(y)}))
                answers.push_back(std::move(answer));
        }
        ASSERT_EQ(answers.size(), 7u);
        if (run == 0)
            first = answers;
        else
            EXPECT_EQ(answers, first);
    }
}

TEST(StrongBrain, TheTableFitsInHalfOfMaxMemory) {
    BrainProtocol brain(4, 1);
    brain.UseStrongSearch(kNodes);
    EXPECT_EQ(brain.strong_table_bytes(), strong::kDefaultTableBytes);
    Feed(brain, {"INFO max_memory 4000000"});
    EXPECT_LE(brain.strong_table_bytes(), 2000000u);
    EXPECT_GT(brain.strong_table_bytes(), 0u);
    // 0 means no limit: the table keeps its size.
    const std::size_t kept = brain.strong_table_bytes();
    Feed(brain, {"INFO max_memory 0"});
    EXPECT_EQ(brain.strong_table_bytes(), kept);
    // The other levels have none.
    BrainProtocol level3(4, 1);
    Feed(level3, {"INFO max_memory 4000000"});
    EXPECT_EQ(level3.strong_table_bytes(), 0u);
}

}  // namespace
}  // namespace menrak
