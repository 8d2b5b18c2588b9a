#include "engine/command_line.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/engine_in_process.h"

namespace menrak {
namespace {

test::EngineOutcome RunWith(std::vector<std::string> args) {
    return test::RunEngineInProcess(std::move(args));
}

// Every command's help is generated from its options; the shared ones read the same everywhere.
TEST(CommandLine, EveryCommandHasHelpWithTheSharedRanges) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    };
    const std::string seed = "--seed N                    seed of the random source (0..4294967295";
    std::vector<Case> cases = {
        {{"--help"}, {seed, "search", "demo", "bench", "--version"}},
        {{"search", "--help"}, {seed, "(0..9, default 2)", "--side", "--board FILE"}},
        {{"demo", "--help"}, {seed, "(1..5, default 2)"}},
        {{"bench", "--help"}, {"(0..9, default 2, 3 and 4)", "--runs N", "--compare"}},
    };
#ifdef MENRAK_PROTOCOL
    cases[0].shown.insert(cases[0].shown.end(), {"--level L", "match"});
    cases[3].shown.push_back("--clock");
    cases.push_back({{"match", "--help"},
                     {"--black CMD", "--timeout-turn MS", "(10..86400000, default 30000)"}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const test::EngineOutcome run = RunWith(c.args);
        EXPECT_EQ(run.status, 0);
        for (const std::string& text : c.shown)
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
    EXPECT_EQ(RunWith({"--version"}).out, "menrak-engine 1.2.3.26\n");
}

TEST(CommandLine, WrappedBreaksLongLinesBetweenWordsOnly) {
    const std::string text =
        "one two three four five six seven eight nine ten eleven twelve\n"
        "  an indented example that is longer than the width stays whole\n"
        "short";
    const std::string wrapped = Wrapped(text, 20);
    EXPECT_EQ(wrapped,
              "one two three four\n"
              "five six seven eight\n"
              "nine ten eleven\n"
              "twelve\n"
              "  an indented example that is longer than the width stays whole\n"
              "short");
    EXPECT_EQ(Wrapped("averyveryverylongword and more", 10), "averyveryverylongword\nand more");
}

}  // namespace
}  // namespace menrak
