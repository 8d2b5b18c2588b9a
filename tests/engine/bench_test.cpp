#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/search.h"
#include "engine/command_line.h"
#include "tests/engine/bench_results.h"
#include "tests/engine/engine_in_process.h"

namespace menrak {
namespace {

TEST(BenchPositionsTest, SearchGivesTheIndependentResults) {
    for (const KnownResult& known : KnownResults()) {
        SearchContext state;
        state.Board = BenchBoard(known.position);
        state.random.SeedRandom(1);
        const std::uint64_t draws_before = state.random.draws();
        state.SearchDepth = known.depth;
        const TSearchResult r = SearchMove(state, WHITE, known.depth);
        const std::string where = known.position + " depth " + std::to_string(known.depth);
        EXPECT_EQ(r.X - kFirstPoint, known.column) << where;
        EXPECT_EQ(r.Y - kFirstPoint, known.row) << where;
        EXPECT_EQ(r.Score, known.score) << where;
        EXPECT_EQ(state.NodeCount, known.nodes) << where;
        EXPECT_EQ(state.evaluations, known.evaluations) << where;
        EXPECT_EQ(state.random.draws() - draws_before, static_cast<std::uint64_t>(known.draws))
            << where;
    }
}

// Runs `menrak-engine bench` with args and returns its exit status, its standard output in out.
int Bench(std::vector<std::string> args, std::string& out) {
    args.insert(args.begin(), "bench");
    test::EngineOutcome outcome = test::RunEngineInProcess(std::move(args));
    out = std::move(outcome.out);
    return outcome.status;
}

TEST(BenchCommandTest, ComparesWithTheReferenceAndSignsTheResults) {
    std::string first;
    ASSERT_EQ(Bench({"--depth", "2", "--runs", "1", "--compare"}, first), 0) << first;
    EXPECT_NE(first.find("demo_s6_k40"), std::string::npos) << first;
    EXPECT_NE(first.find("reference cpu"), std::string::npos) << first;
    EXPECT_EQ(first.find("DISAGREE"), std::string::npos) << first;
    std::smatch signature;
    ASSERT_TRUE(std::regex_search(first, signature, std::regex("\nsignature ([0-9a-f]{16})\n")))
        << first;

    // Times differ from run to run; the signature must not.
    std::string second;
    ASSERT_EQ(Bench({"--depth", "2", "--runs", "1"}, second), 0);
    EXPECT_NE(second.find(signature.str()), std::string::npos) << second;
}

// The signatures of both sets at the three levels' depths: any change of a move or a count of the
// search changes them. When a change of the search's behaviour is meant, the new signature
// goes here and into docs/performance.md.
TEST(BenchCommandTest, SignaturesOfTheFixedSetsAreUnchanged) {
    std::string out;
    ASSERT_EQ(Bench({"--runs", "1"}, out), 0) << out;
    EXPECT_NE(out.find("\nsignature b84fde609c4bf9a1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nscattered signature 1916a5e6dbe1b0d9\n"), std::string::npos) << out;
}

TEST(BenchCommandTest, RefusesBadOptions) {
    std::string out;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--depth", "10"}, {"--runs", "0"}, {"--runs"}, {"--fast"}, {"--runs", "0x10"}}) {
        EXPECT_EQ(Bench(args, out), 2) << args[0];
        EXPECT_EQ(out, "") << args[0];
    }
}

}  // namespace
}  // namespace menrak
