// One reading of numbers: what the shared reader takes, the command line and the protocol take
// too, and nothing else.
#include "engine/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/brain_protocol.h"
#include "tests/engine/engine_in_process.h"
#include "tests/engine/feed_brain.h"

namespace menrak {
namespace {

TEST(WholeNumber, TheCommandLineAndTheProtocolReadNumbersAlike) {
    struct Case {
        std::string text;
        std::optional<long long> value;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {"3", 3},
        {"18", 18},
        {"-1", -1},
        {"4294967295", 4294967295LL},
        {"4294967296", 4294967296LL},
        {"99999999999999999999999", kLargestWholeNumber},
        {"-99999999999999999999999", -kLargestWholeNumber},
        {"+3", std::nullopt},
        {"007", std::nullopt},
        {"00", std::nullopt},
        {"-0", std::nullopt},
        {"-03", std::nullopt},
        {"00000000003", std::nullopt},
        {"+-3", std::nullopt},
        {"--3", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"3-", std::nullopt},
        {"2.0", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // an Arabic-Indic three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(ParseWholeNumber(c.text), c.value);

        // The command line: a seed is 0..4294967295.
        const bool seed = c.value && *c.value >= 0 && *c.value <= 4294967295LL;
        EXPECT_EQ(test::RunEngineInProcess({"search", "--depth", "0", "--seed", c.text}).status,
                  seed ? 0 : 2);

        // The protocol: a point of the board is 0..18; another number is off the board.
        BrainProtocol brain(2, 1);
        ASSERT_EQ(Feed(brain, {"START 19"}), std::vector<std::string>{"OK"});
        const std::vector<std::string> answers = Feed(brain, {"TURN " + c.text + ",3"});
        ASSERT_EQ(answers.size(), 1u);
        if (c.value && *c.value >= 0 && *c.value <= 18) {
            EXPECT_EQ(brain.position()[*c.value][3], BrainProtocol::Stone::kOpponent);
        } else {
            EXPECT_TRUE(answers[0].starts_with("ERROR ")) << answers[0];
            if (!c.value) {
                EXPECT_NE(answers[0].find("needs a point"), std::string::npos) << answers[0];
            }
        }
    }
}

}  // namespace
}  // namespace menrak
