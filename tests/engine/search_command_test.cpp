// menrak-engine search, run as a real process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>

#include "support/run_command.h"
#include "tests/engine/bench_results.h"

namespace menrak {
namespace {

using testing::RunCommand;

const std::string kEngine = MENRAK_ENGINE_PATH;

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

// The positions of the benchmark set with their exact results.
TEST(SearchCommandTest, BenchPositionsGiveTheirKnownResults) {
    for (const KnownResult& known : KnownResults()) {
        const auto result =
            RunCommand(Search("--seed 1 --side white --depth " + std::to_string(known.depth) +
                              " --board " + kBenchDir + "/" + known.position + ".txt"));
        EXPECT_EQ(result.status, 0) << known.position << result.err;
        EXPECT_EQ(result.out, known.line + "\n") << known.position << " depth " << known.depth;
    }
}

// The faults of board texts are the reader's (tests/board); the command passes its message on.
TEST(SearchCommandTest, ARefusedBoardFileIsAUsageError) {
    std::string text = EmptyRows(19);
    text[2 * 20 + 6] = 'X';
    const std::string path = WriteBoard("bad_char", text);
    const auto result = RunCommand(Search("--seed 1 --board " + path));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("menrak-engine search: " + path + ": line 3, column 7: "),
              std::string::npos)
        << result.err;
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
        "--seed 0x10", "--depth two",       "--depth +-3",  "--depth -1",
        "--depth 10",  "--depth 2.0",       "--depth ' 2'", "--depth 2 --depth 3",
        "--side red",  "--frobnicate",      "extra",        "--board /nonexistent/board.txt",
    };
    for (const char* arguments : cases) {
        const auto result = RunCommand(Search(arguments));
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_FALSE(result.err.empty()) << arguments;
    }
    EXPECT_EQ(RunCommand(Search("--seed 4294967295 --depth 1")).status, 0);
    // Decimal, whatever the leading zeros or sign: not octal.
    EXPECT_EQ(RunCommand(Search("--seed 010 --depth +02")).out,
              RunCommand(Search("--seed 10 --depth 2")).out);
}

TEST(SearchCommandTest, HelpDescribesTheCommand) {
    const auto result = RunCommand(Search("--help"));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("--board FILE"), std::string::npos);
    EXPECT_NE(result.out.find("(0..9, default 2)"), std::string::npos) << result.out;
    const auto unknown = RunCommand(kEngine + " no-such-command");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Try 'menrak-engine --help'."), std::string::npos) << unknown.err;
}

TEST(SearchCommandTest, VersionIsTheGames) {
    const auto result = RunCommand(kEngine + " --version");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "menrak-engine 1.2.3.26\n");
}

}  // namespace
}  // namespace menrak
