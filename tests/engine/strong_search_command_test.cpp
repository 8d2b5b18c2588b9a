// menrak-engine search --level 4, run as a real process.
#include <gtest/gtest.h>

#include <string>

#include "support/run_command.h"

namespace menrak {
namespace {

using testing::RunCommand;

const std::string kEngine = MENRAK_ENGINE_PATH;
const std::string kTactics = MENRAK_TACTICS_DIR;

TEST(StrongSearchCommandTest, AWinByFoursWithinANodeLimitIsTheSameEveryTime) {
    const std::string command = kEngine + " search --level 4 --nodes 20000 --side black --board " +
                                kTactics + "/vcf_8_1.txt";
    const auto first = RunCommand(command);
    EXPECT_EQ(first.status, 0) << first.err;
    // The first move of the win as the suite lists it, found by the search by fours.
    EXPECT_TRUE(first.out.starts_with("move=8,11 ") || first.out.starts_with("move=9,14 "))
        << first.out;
    EXPECT_NE(first.out.find(" depth=0 reason=vcf\n"), std::string::npos) << first.out;
    // A second process has to print exactly the same text, so nothing that varies from run to run,
    // such as a running time, may appear in this output.
    EXPECT_EQ(RunCommand(command).out, first.out);
}

TEST(StrongSearchCommandTest, UsageFaults) {
    struct Case {
        const char* arguments;
        const char* said;
    };
    // said is a part of the message, not all of it: "0 is not in 1.." leaves the upper bound open.
    // A level out of range is reported first, so --level 5 with --nodes is told the range 1..4 and
    // not that --nodes needs level 4.
    const Case cases[] = {
        {"search --level 4", "--level 4 needs --nodes or --time-ms"},
        {"search --nodes 5", "--nodes and --time-ms need --level 4"},
        {"search --level 3 --time-ms 5", "--nodes and --time-ms need --level 4"},
        {"search --level 2 --depth 3", "--depth excludes --level"},
        {"search --level 5 --nodes 5", "5 is not in 1..4"},
        {"search --level 4 --nodes 0", "0 is not in 1.."},
        {"bench --level 4", "--level needs --clock"},
        {"--level 5", "5 is not in 1..4"},
    };
    for (const Case& c : cases) {
        const auto result = RunCommand(kEngine + " " + c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << c.arguments << ": " << result.err;
        // The fault goes to the error stream alone, so a caller that reads standard output finds
        // no half answer there.
        EXPECT_EQ(result.out, "") << c.arguments;
    }
}

}  // namespace
}  // namespace menrak
