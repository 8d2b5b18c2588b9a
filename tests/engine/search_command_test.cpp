// menrak-engine search, run as a real process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "tests/engine/bench_results.h"

namespace menrak {
namespace {

using testing::RunCommand;

const std::string kEngine = MENRAK_ENGINE_PATH;

// The result is a shell command line, not a list of arguments. Cases below rely on that for quotes
// and redirections, and a path with a space in it would be split in two.
std::string Search(const std::string& arguments) {
    return kEngine + " search " + arguments;
}

// A board file in the test's temporary folder.
std::string WriteBoard(const std::string& name, const std::string& text) {
    // The name alone decides the path, so a second board of the same name replaces the first. A
    // loop that reuses a name has to run its command before it writes the next board. Binary mode
    // asks for the bytes exactly as given, which matters for the CR LF text.
    const std::string path = ::testing::TempDir() + "menrak_" + name + ".txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each row takes 20 bytes, 19 points and a line end. Tests that edit the text therefore find row
// r, column c, both from 0, at r * 20 + c.
std::string EmptyRows(int rows) {
    std::string text;
    for (int i = 0; i < rows; ++i)
        text += std::string(19, '.') + "\n";
    return text;
}

TEST(SearchCommandTest, EmptyBoardWithSeedOne) {
    const auto result = RunCommand(Search("--seed 1 --depth 2"));
    // A fixed seed makes the move and score repeatable, so the whole line is compared. 722 is
    // twice the 361 points of the board.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "move=3,1 score=299 nodes=1 evaluations=722 draws=722\n");
}

TEST(SearchCommandTest, WithoutASeedStillPrintsOneLine) {
    const auto result = RunCommand(Search("--depth 1 --side black"));
    EXPECT_EQ(result.status, 0);
    // Without a seed the move and score are left open, but the counts must be the same as with
    // seed 1. The pattern has to match the entire output, so an extra line or a negative score
    // fails.
    EXPECT_TRUE(std::regex_match(
        result.out, std::regex("move=\\d+,\\d+ score=\\d+ nodes=1 evaluations=722 draws=722\n")))
        << result.out;
}

TEST(SearchCommandTest, NoPointOnAFullBoardOrAtDepthZero) {
    std::string full;
    for (int row = 0; row < 19; ++row) {
        // Colours alternate along a row and the pattern shifts by one every two rows, so no row,
        // column or diagonal has more than two equal stones together. A five anywhere would make
        // this a finished game, which is answered with a different line.
        for (int column = 0; column < 19; ++column)
            full += (row / 2 + column) % 2 ? 'x' : 'o';
        full += "\n";
    }
    const std::string path = WriteBoard("full", full);
    EXPECT_EQ(RunCommand(Search("--seed 3 --board " + path)).out,
              "move=none score=0 nodes=1 evaluations=0 draws=0\n");
    // Depth 0 still counts the root as one node but evaluates nothing, so it gives the same line
    // as a board without a free point.
    EXPECT_EQ(RunCommand(Search("--seed 3 --depth 0")).out,
              "move=none score=0 nodes=1 evaluations=0 draws=0\n");
}

// The positions of the benchmark set with their exact results.
TEST(SearchCommandTest, BenchPositionsGiveTheirKnownResults) {
    // The whole line is compared, counts included. A change to the search that finds the same move
    // with other node or evaluation counts fails here too, and the known results hold only for the
    // seed and side given below.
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

// Whatever --board names, one message and status 2 come at once: nothing endless is read and
// nothing that may never open is opened.
TEST(SearchCommandTest, WhatIsNoBoardFileIsRefusedAtOnce) {
    const std::string directory = ::testing::TempDir();
    const std::string huge = WriteBoard("huge", std::string(1 << 20, '.'));
    // The first 380 bytes are a good empty board, and the blank lines bring the text to 580. Only
    // the length can be the reason for refusing it.
    const std::string many_blank_lines =
        WriteBoard("blank_lines", EmptyRows(19) + std::string(200, '\n'));
    const std::string fifo = directory + "menrak_fifo";
    // mkfifo fails if the path exists, so a pipe left by an earlier run has to go first. Nobody
    // ever writes to this one: a plain blocking open for reading would wait forever and hang the
    // test.
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string said;
    };
    // The quoted empty name is for the shell, which passes it on as an empty argument; without the
    // quotes --board would have no value at all.
    const std::vector<Case> cases = {
        {"/dev/zero", "'/dev/zero' is not a regular file"},
        {"/dev/urandom", "'/dev/urandom' is not a regular file"},
        {fifo, "is not a regular file"},
        {directory, "is a directory"},
        {"''", "--board needs the name of a board file, not an empty one"},
        {"/nonexistent/board.txt", "'/nonexistent/board.txt': No such file or directory"},
        {huge, huge + ": the text goes on past 512 bytes"},
        {many_blank_lines, "the text goes on past 512 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = RunCommand(Search("--board " + c.path));
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("menrak-engine search: ")) << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        // One message, and where the help is.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
    }
    unlink(fifo.c_str());
}

TEST(SearchCommandTest, AnUnreadableBoardFileIsRefused) {
    const std::string path = WriteBoard("unreadable", EmptyRows(19));
    chmod(path.c_str(), 0);
    // File modes do not hold back the superuser, so under such an account the refusal cannot be
    // produced and the test is skipped instead of failing.
    if (access(path.c_str(), R_OK) == 0) GTEST_SKIP() << "the superuser reads any file";
    const auto result = RunCommand(Search("--board " + path));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
}

// On a finished game nothing is searched, and the line says who has five.
TEST(SearchCommandTest, AFinishedGameIsToldNotSearched) {
    struct Case {
        int black_row;  // -1: none
        int white_row;
        const char* five;
    };
    for (const Case& c : {Case{3, -1, "black"}, Case{-1, 18, "white"}, Case{0, 9, "both"}}) {
        std::string text = EmptyRows(19);
        // Five characters replace five, so the row keeps its length. Row 3 gets its stones at
        // offset 62, which is columns 2 to 6.
        if (c.black_row >= 0) text.replace(c.black_row * 20 + 2, 5, "xxxxx");
        // White gets six in a row, which shows that a longer row also counts as a five here. The
        // last row starts at 360, so its stones end at 375, inside the 380 bytes.
        if (c.white_row >= 0) text.replace(c.white_row * 20 + 10, 6, "oooooo");
        const auto result = RunCommand(
            Search("--seed 1 --board " + WriteBoard(std::string("five_") + c.five, text)));
        EXPECT_EQ(result.status, 0) << result.err;
        // nodes=0 tells a finished game from a full board or depth 0, where the root is counted
        // and nodes is 1.
        EXPECT_EQ(result.out, std::string("move=none score=0 nodes=0 evaluations=0 draws=0 five=") +
                                  c.five + "\n");
    }
}

TEST(SearchCommandTest, AcceptsCrLfLineEndings) {
    std::string text;
    // The middle row is all black and already holds a five, so this checks that the file is read,
    // not that a move is found. With two bytes for each line end the text is 399 bytes long, still
    // within the limit of 512.
    for (int i = 0; i < 19; ++i)
        text += std::string(19, i == 9 ? 'x' : '.') + "\r\n";
    const auto result =
        RunCommand(Search("--seed 1 --depth 1 --board " + WriteBoard("crlf", text)));
    EXPECT_EQ(result.status, 0) << result.err;
}

TEST(SearchCommandTest, BadOptionsAreUsageErrors) {
    // Numbers must be plain decimal digits: a sign, a leading zero, a space, a fraction or a
    // hexadecimal prefix is refused. 4294967296 is one more than 32 bits can hold, and depth 10 is
    // one past the highest allowed. Giving an option twice is an error as well, even when both
    // values are good.
    const char* cases[] = {
        "--seed -1",   "--seed 4294967296", "--seed 12a",   "--seed",
        "--seed 0x10", "--depth two",       "--depth +-3",  "--depth -1",
        "--depth 10",  "--depth 2.0",       "--depth ' 2'", "--depth 2 --depth 3",
        "--side red",  "--frobnicate",      "extra",        "--board /nonexistent/board.txt",
        "--seed 010",  "--depth +2",
    };
    for (const char* arguments : cases) {
        const auto result = RunCommand(Search(arguments));
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_FALSE(result.err.empty()) << arguments;
    }
    // The largest 32-bit value is still accepted, which pins the limit from the other side.
    EXPECT_EQ(RunCommand(Search("--seed 4294967295 --depth 1")).status, 0);
}

// A count of stones that no game gives is told, and the position is searched all the same.
TEST(SearchCommandTest, AnImpossibleStoneCountIsTold) {
    struct Case {
        std::string black_row;
        std::string white_row;
        const char* said;  // nullptr: nothing
    };
    const std::string none(19, '.');
    // The gaps keep every run at two stones or fewer, so no case is a finished game and each one
    // reaches the search. One black stone alone, or one of each colour, is a normal count because
    // black moves first.
    const std::vector<Case> cases = {
        {none, "oo.oo.oo.oo.oo.oo.o", "has 0 black and 13 white stones, which no game gives"},
        {"xx.xx.x" + std::string(12, '.'), none, "has 5 black and 0 white stones"},
        {"x" + std::string(18, '.'), none, nullptr},
        {"x" + std::string(18, '.'), "o" + std::string(18, '.'), nullptr},
    };
    for (const Case& c : cases) {
        // Two rows from the case and 17 empty ones make the 19 lines the reader expects.
        const std::string path =
            WriteBoard("count", c.black_row + "\n" + c.white_row + "\n" + EmptyRows(17));
        const auto result = RunCommand(Search("--seed 1 --depth 1 --board " + path));
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.out.starts_with("move=")) << result.out;
        if (c.said) {
            EXPECT_NE(result.err.find("menrak-engine search: warning: " + path + " " + c.said),
                      std::string::npos)
                << result.err;
        } else {
            // A possible count must leave standard error completely empty, not merely free of this
            // warning.
            EXPECT_EQ(result.err, "");
        }
    }
}

// Output that cannot be written fails the program with status 1 and a message, whatever the
// command: a closed standard output, a full disk.
TEST(SearchCommandTest, LostOutputIsAFailure) {
    struct Case {
        std::string command;
        const char* said;
    };
    // Writing to /dev/full always fails with "No space left on device", and >&- starts the program
    // with no standard output at all. In the last case the shell reports the status of the final
    // command in the pipe, so the 1 that is checked comes from the engine and not from printf.
    const std::vector<Case> cases = {
        {Search("--depth 1 >&-"), "standard output is closed"},
        {Search("--depth 1 >/dev/full"),
         "standard output could not be written: No space left on device"},
        {kEngine + " --help >/dev/full",
         "standard output could not be written: No space left on device"},
        {kEngine + " demo --depth 1 --seed 1 >/dev/full", "standard output could not be written"},
        {"printf 'START 19\\nBEGIN\\n' | " + kEngine + " --level 1 >/dev/full",
         "the answers cannot be written to standard output: No space left on device"},
    };
    for (const Case& c : cases) {
        const auto result = RunCommand(c.command);
        EXPECT_EQ(result.status, 1) << c.command;
        EXPECT_NE(result.err.find(std::string("menrak-engine: ") + c.said), std::string::npos)
            << c.command << ": " << result.err;
    }
}

// A board of width x height with black's four at the bottom right, to be made five on its left
// end, and four white stones at the top left that make nothing.
std::string BoardWithBlackFour(int width, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '.'));
    // Four white stones match the four black ones, so the count is possible with black to move.
    // Callers need a width of at least 4 and a height of at least 4: on fewer rows the black four
    // would overwrite white stones or the indexes would run off the board.
    rows[0][0] = rows[0][2] = rows[2][0] = rows[2][2] = 'o';
    rows.back().replace(static_cast<std::size_t>(width - 4), 4, "xxxx");
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// Level 4 takes the size from the file and prints the point as column and row from the top left,
// as on 19 x 19.
TEST(SearchCommandTest, LevelFourReadsBoardsOfFiveToTwentyTwo) {
    struct Case {
        int width;
        int height;
    };
    // The boards that are not square catch a swap of width and height: on 7 x 12 the winning point
    // must be 2,11.
    for (const Case& c : {Case{5, 5}, Case{15, 15}, Case{20, 20}, Case{22, 22}, Case{7, 12},
                          Case{16, 6}, Case{19, 19}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string path = WriteBoard("four_" + size, BoardWithBlackFour(c.width, c.height));
        for (const char* rule : {"0", "1", "4"}) {
            const auto result = RunCommand(Search("--level 4 --nodes 2000 --side black --rule " +
                                                  std::string(rule) + " --board " + path));
            EXPECT_EQ(result.status, 0) << size << ": " << result.err;
            // The four ends at the right edge, so its left neighbour, column width - 5, is the
            // only point that makes five. It makes exactly five, which wins under all three rules,
            // and the zero nodes and depth show that no search was needed.
            EXPECT_EQ(result.out, "move=" + std::to_string(c.width - 5) + "," +
                                      std::to_string(c.height - 1) +
                                      " score=1000000 nodes=0 depth=0 reason=five\n")
                << size << " rule " << rule;
        }
    }
}

// Black's gap in xxx.xx makes six: a win where five or more wins, a point black may not play
// under renju.
TEST(SearchCommandTest, LevelFourAvoidsAForbiddenPointUnderRenju) {
    const std::string path = WriteBoard("overline",
                                        "xxx.xx.\n"
                                        ".......\n"
                                        "o.o....\n"
                                        ".......\n"
                                        "o.o.o..\n"
                                        ".......\n"
                                        ".......\n");
    // Black and white have five stones each, so black is to move in a position a game can give.
    // Both runs share everything but the rule, so a different move can only come from the rule.
    const std::string search = Search("--level 4 --nodes 20000 --side black --board " + path);
    EXPECT_TRUE(RunCommand(search + " --rule 0").out.starts_with("move=3,0 "));
    const auto renju = RunCommand(search + " --rule 4");
    EXPECT_EQ(renju.status, 0) << renju.err;
    EXPECT_TRUE(renju.out.starts_with("move=")) << renju.out;
    EXPECT_FALSE(renju.out.starts_with("move=3,0 ")) << renju.out;
    // Giving no move would also pass the check before this one, so it is ruled out separately:
    // black has many other points to play.
    EXPECT_FALSE(renju.out.starts_with("move=none")) << renju.out;
}

// Levels 1 to 3 play 19 x 19 free-style only, and say which level refused.
TEST(SearchCommandTest, LevelsOneToThreeRefuseOtherSizesAndRules) {
    const std::string small = WriteBoard("small", BoardWithBlackFour(9, 7));
    struct Case {
        std::string arguments;
        std::string said;
    };
    const Case cases[] = {
        {"--level 2 --board " + small,
         small +
             ": line 8, column 1: expected 19 lines of 19 characters, found 7 lines; a board of "
             "9 x 7, and Level 2 plays 19 x 19 only"},
        {"--level 1 --board " + small, "Level 1 plays 19 x 19 only"},
        {"--depth 3 --board " + small, "the search at --depth 3 plays 19 x 19 only"},
        {"--level 3 --rule 4", "--rule 4: Level 3 plays rule 0 (free-style) only"},
        {"--level 1 --rule 1", "--rule 1: Level 1 plays rule 0"},
        {"--rule 4", "the search at --depth 2 plays rule 0"},
        {"--level 4 --nodes 5 --rule 2", "--rule: 2 not in {0,1,4}"},
        {"--level 4 --nodes 5 --board " + WriteBoard("tiny", BoardWithBlackFour(4, 4)),
         "expected boards of 5 to 22"},
        {"--level 4 --nodes 5 --board " + WriteBoard("board23", BoardWithBlackFour(23, 23)),
         "expected boards of 5 to 22"},
    };
    for (const Case& c : cases) {
        const auto result = RunCommand(Search(c.arguments));
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << c.arguments << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.arguments;
    }
    // A 19 x 19 fault is still told as a 19 x 19 fault.
    const auto short_board =
        RunCommand(Search("--level 2 --board " + WriteBoard("eighteen", EmptyRows(18))));
    EXPECT_NE(short_board.err.find("expected 19 lines of 19 characters, found 18 lines"),
              std::string::npos)
        << short_board.err;
}

TEST(SearchCommandTest, HelpDescribesTheCommand) {
    const auto result = RunCommand(Search("--help"));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("--board FILE"), std::string::npos);
    // This range has to agree with the option cases above, where depth 10 is refused.
    EXPECT_NE(result.out.find("(0..9, default 2)"), std::string::npos) << result.out;
    const auto unknown = RunCommand(kEngine + " no-such-command");
    // Asking for help succeeds and writes to standard output; an unknown command is a usage error
    // whose hint goes to standard error.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Try 'menrak-engine --help'."), std::string::npos) << unknown.err;
}

TEST(SearchCommandTest, VersionIsTheGames) {
    const auto result = RunCommand(kEngine + " --version");
    EXPECT_EQ(result.status, 0);
    // The version is spelt out, so raising it means changing this line as well.
    EXPECT_EQ(result.out, "menrak-engine 1.2.3.26\n");
}

}  // namespace
}  // namespace menrak
