#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ai/search.h"
#include "engine/bench_positions.h"
#include "engine/board_file.h"
#include "engine/commands.h"

namespace menrak {
namespace {

BoardGrid BoardOf(const std::string& name) {
    for (const BenchPosition& position : BenchPositions()) {
        if (name != position.name) continue;
        BoardGrid board;
        std::istringstream text(position.board);
        std::string error;
        EXPECT_TRUE(ReadBoardText(text, board, error)) << name << ": " << error;
        return board;
    }
    ADD_FAILURE() << "no bench position " << name;
    return {};
}

// Results of a straightforward implementation written apart from ours: white to move, seed 1.
struct Expected {
    const char* position;
    int depth;
    int column, row;
    int score;
    int nodes;
    long long evaluations;
    long long draws;
};

constexpr Expected kExpected[] = {
    {"lone_black_13_13", 2, 10, 9, 1389, 225, 12208, 12208},
    {"demo_s1_k10", 2, 12, 11, 100000507, 537, 20244, 20319},
    {"demo_s1_k20", 2, 4, 13, 201353, 1740, 31190, 31510},
    {"demo_s2_k40", 2, 6, 11, 100000562, 2244, 25522, 25664},
    {"demo_s4_k40", 2, 16, 6, 183175, 2273, 29988, 30246},
    {"demo_s6_k40", 2, 9, 1, 100001042, 3753, 43386, 44174},
    {"lone_black_13_13", 3, 11, 11, 92647, 4929, 161136, 161392},
    {"demo_s1_k10", 3, 12, 11, 100000585, 17351, 373116, 375334},
    {"demo_s1_k20", 3, 4, 13, 100182011, 67586, 937030, 948523},
    {"demo_s2_k40", 3, 14, 7, 100001142, 97066, 1422814, 1432897},
    {"demo_s4_k40", 3, 16, 6, 100092212, 105448, 1385940, 1400450},
    {"demo_s6_k40", 3, 5, 3, 100301978, 244100, 2149818, 2192279},
    {"lone_black_13_13", 4, 10, 8, 183482, 99713, 3519792, 3528112},
    {"demo_s1_k10", 4, 7, 9, 100111856, 405443, 11520838, 11596840},
    {"demo_s1_k20", 4, 3, 13, 100201798, 2801601, 44651996, 45256757},
    {"demo_s2_k40", 4, 10, 15, 100182503, 5451872, 58908862, 59448681},
    {"demo_s4_k40", 4, 13, 13, 100201868, 5240341, 65263976, 66070072},
    {"demo_s6_k40", 4, 5, 5, 100317726, 13679782, 145845284, 148872021},
};

TEST(BenchPositionsTest, SearchGivesTheIndependentResults) {
    for (const Expected& e : kExpected) {
        SearchContext state;
        state.Board = BoardOf(e.position);
        state.random.SeedRandom(1);
        const std::uint64_t draws_before = state.random.draws();
        state.SearchDepth = e.depth;
        const TSearchResult r = SearchMove(state, WHITE, e.depth);
        const std::string where = std::string(e.position) + " depth " + std::to_string(e.depth);
        EXPECT_EQ(r.X - kFirstPoint, e.column) << where;
        EXPECT_EQ(r.Y - kFirstPoint, e.row) << where;
        EXPECT_EQ(r.Score, e.score) << where;
        EXPECT_EQ(state.NodeCount, e.nodes) << where;
        EXPECT_EQ(state.evaluations, e.evaluations) << where;
        EXPECT_EQ(state.random.draws() - draws_before, static_cast<std::uint64_t>(e.draws))
            << where;
    }
}

// Runs the bench command and returns its exit status, its standard output in out.
int Bench(std::vector<std::string> args, std::string& out) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::ostringstream captured;
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    const int status = RunBench(static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(saved);
    out = captured.str();
    return status;
}

TEST(BenchCommandTest, ComparesWithTheReferenceAndSignsTheResults) {
    std::string first;
    ASSERT_EQ(Bench({"--depth", "2", "--runs", "1", "--compare"}, first), 0) << first;
    EXPECT_NE(first.find("demo_s6_k40"), std::string::npos) << first;
    EXPECT_NE(first.find("reference cpu"), std::string::npos) << first;
    EXPECT_EQ(first.find("DISAGREE"), std::string::npos) << first;
    std::smatch signature;
    ASSERT_TRUE(std::regex_search(first, signature, std::regex("signature ([0-9a-f]{16})\n$")))
        << first;

    // Times differ from run to run; the signature must not.
    std::string second;
    ASSERT_EQ(Bench({"--depth", "2", "--runs", "1"}, second), 0);
    EXPECT_NE(second.find(signature.str()), std::string::npos) << second;
}

TEST(BenchCommandTest, RefusesBadOptions) {
    std::string out;
    EXPECT_EQ(Bench({"--depth", "7"}, out), 2);
    EXPECT_EQ(Bench({"--runs", "0"}, out), 2);
    EXPECT_EQ(Bench({"--runs"}, out), 2);
    EXPECT_EQ(Bench({"--fast"}, out), 2);
}

}  // namespace
}  // namespace menrak
