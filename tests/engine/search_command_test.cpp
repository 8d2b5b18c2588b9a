// menrak-engine search, run as a real process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>

#include "support/run_command.h"

namespace menrak {
namespace {

using testing::RunCommand;

const std::string kEngine = MENRAK_ENGINE_PATH;
const std::string kBenchDir = MENRAK_BENCH_DIR;

std::string Search(const std::string& arguments) {
    return kEngine + " search " + arguments;
}

// A board file in the test's temporary folder.
std::string WriteBoard(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "menrak_" + name + ".txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string EmptyRows(int rows) {
    std::string text;
    for (int i = 0; i < rows; ++i)
        text += std::string(19, '.') + "\n";
    return text;
}

TEST(SearchCommandTest, EmptyBoardWithSeedOne) {
    const auto result = RunCommand(Search("--seed 1 --depth 2"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "move=3,1 score=299 nodes=1 evaluations=722 draws=722\n");
}

TEST(SearchCommandTest, WithoutASeedStillPrintsOneLine) {
    const auto result = RunCommand(Search("--depth 1 --side black"));
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(std::regex_match(
        result.out, std::regex("move=\\d+,\\d+ score=\\d+ nodes=1 evaluations=722 draws=722\n")))
        << result.out;
}

TEST(SearchCommandTest, NoPointOnAFullBoardOrAtDepthZero) {
    std::string full;
    for (int row = 0; row < 19; ++row) {
        for (int column = 0; column < 19; ++column)
            full += (row / 2 + column) % 2 ? 'x' : 'o';
        full += "\n";
    }
    const std::string path = WriteBoard("full", full);
    EXPECT_EQ(RunCommand(Search("--seed 3 --board " + path)).out,
              "move=none score=0 nodes=1 evaluations=0 draws=0\n");
    EXPECT_EQ(RunCommand(Search("--seed 3 --depth 0")).out,
              "move=none score=0 nodes=1 evaluations=0 draws=0\n");
}

// The positions of the benchmark set at depths 2 and 3, with their exact results.
TEST(SearchCommandTest, BenchPositionsGiveTheirKnownResults) {
    const char* cases[][3] = {
        {"lone_black_13_13", "2", "move=10,9 score=1389 nodes=225 evaluations=12208 draws=12208"},
        {"demo_s1_k10", "2", "move=12,11 score=100000507 nodes=537 evaluations=20244 draws=20319"},
        {"demo_s1_k20", "2", "move=4,13 score=201353 nodes=1740 evaluations=31190 draws=31510"},
        {"demo_s2_k40", "2", "move=6,11 score=100000562 nodes=2244 evaluations=25522 draws=25664"},
        {"demo_s4_k40", "2", "move=16,6 score=183175 nodes=2273 evaluations=29988 draws=30246"},
        {"demo_s6_k40", "2", "move=9,1 score=100001042 nodes=3753 evaluations=43386 draws=44174"},
        {"lone_black_13_13", "3",
         "move=11,11 score=92647 nodes=4929 evaluations=161136 draws=161392"},
        {"demo_s1_k10", "3",
         "move=12,11 score=100000585 nodes=17351 evaluations=373116 draws=375334"},
        {"demo_s1_k20", "3",
         "move=4,13 score=100182011 nodes=67586 evaluations=937030 draws=948523"},
        {"demo_s2_k40", "3",
         "move=14,7 score=100001142 nodes=97066 evaluations=1422814 draws=1432897"},
        {"demo_s4_k40", "3",
         "move=16,6 score=100092212 nodes=105448 evaluations=1385940 draws=1400450"},
        {"demo_s6_k40", "3",
         "move=5,3 score=100301978 nodes=244100 evaluations=2149818 draws=2192279"},
    };
    for (const auto& c : cases) {
        const auto result = RunCommand(Search(std::string("--seed 1 --side white --depth ") + c[1] +
                                              " --board " + kBenchDir + "/" + c[0] + ".txt"));
        EXPECT_EQ(result.status, 0) << c[0] << result.err;
        EXPECT_EQ(result.out, std::string(c[2]) + "\n") << c[0] << " depth " << c[1];
    }
}

TEST(SearchCommandTest, RefusedBoardFilesNameLineAndColumn) {
    std::string bad_char = EmptyRows(19);
    bad_char[2 * 20 + 6] = 'X';  // line 3, column 7
    std::string short_line = EmptyRows(19);
    short_line.erase(4 * 20 + 3, 1);  // line 5 has 18 characters
    struct Case {
        const char* name;
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {"bad_char", bad_char, "line 3, column 7"},
        {"short_line", short_line, "line 5, column 19"},
        {"long_line", EmptyRows(18) + std::string(20, '.') + "\n", "line 19, column 20"},
        {"few_lines", EmptyRows(18), "line 19"},
        {"many_lines", EmptyRows(20), "line 20"},
        {"empty", "", "line 1"},
    };
    for (const Case& c : cases) {
        const auto result = RunCommand(Search("--seed 1 --board " + WriteBoard(c.name, c.text)));
        EXPECT_EQ(result.status, 2) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_NE(result.err.find(c.where), std::string::npos) << c.name << ": " << result.err;
    }
}

TEST(SearchCommandTest, AcceptsCrLfLineEndings) {
    std::string text;
    for (int i = 0; i < 19; ++i)
        text += std::string(19, i == 9 ? 'x' : '.') + "\r\n";
    const auto result =
        RunCommand(Search("--seed 1 --depth 1 --board " + WriteBoard("crlf", text)));
    EXPECT_EQ(result.status, 0) << result.err;
}

TEST(SearchCommandTest, BadOptionsAreUsageErrors) {
    const char* cases[] = {
        "--seed -1",   "--seed 4294967296", "--seed 12a",   "--seed",
        "--depth two", "--side red",        "--frobnicate", "--board /nonexistent/board.txt",
    };
    for (const char* arguments : cases) {
        const auto result = RunCommand(Search(arguments));
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_FALSE(result.err.empty()) << arguments;
    }
    EXPECT_EQ(RunCommand(Search("--seed 4294967295 --depth 1")).status, 0);
}

TEST(SearchCommandTest, HelpDescribesTheCommand) {
    const auto result = RunCommand(Search("--help"));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("--board FILE"), std::string::npos);
    EXPECT_EQ(RunCommand(kEngine + " no-such-command").status, 2);
}

}  // namespace
}  // namespace menrak
