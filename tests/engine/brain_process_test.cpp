// The engine as a tournament manager drives it: menrak-engine with no command, through pipes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "board/five.h"
#include "engine/protocol_text.h"
#include "tests/engine/engine_process.h"

namespace menrak {
namespace {

// Places side's stone at the answered point after checking that it is a free point.
ProtocolPoint Place(BoardGrid& board, const std::string& answer, int side) {
    const auto point = ParsePoint(answer);
    EXPECT_TRUE(point && IsOnBoard(*point)) << "answer '" << answer << "'";
    if (!point || !IsOnBoard(*point)) return {-1, -1};
    int& cell = board[point->x + kFirstPoint][point->y + kFirstPoint];
    EXPECT_EQ(cell, EMPTY) << answer << " is taken";
    cell = side;
    return *point;
}

// The opponent of the whole-game test: the first free point, row by row from the top.
ProtocolPoint FirstFreePoint(const BoardGrid& board) {
    for (int y = 0; y < kPointsPerSide; ++y) {
        for (int x = 0; x < kPointsPerSide; ++x) {
            if (board[x + kFirstPoint][y + kFirstPoint] == EMPTY) return {x, y};
        }
    }
    return {-1, -1};
}

TEST(BrainProcess, PlaysAWholeGameToAFive) {
    EngineProcess engine("--level 1 --seed 3");
    ASSERT_EQ(engine.Ask("START 19"), "OK");
    engine.Send("INFO timeout_turn 30000");
    BoardGrid board;
    std::string answer = engine.Ask("BEGIN");
    EXPECT_EQ(answer, "10,10");
    int moves = 0;
    for (; moves < 100; ++moves) {
        Place(board, answer, BLACK);
        if (HasFive(board, BLACK) || HasFive(board, WHITE)) break;
        const ProtocolPoint reply = FirstFreePoint(board);
        board[reply.x + kFirstPoint][reply.y + kFirstPoint] = WHITE;
        ASSERT_FALSE(HasFive(board, WHITE)) << "the engine let a row of five through";
        answer = engine.Ask("TURN " + FormatPoint(reply));
    }
    EXPECT_TRUE(HasFive(board, BLACK));
    EXPECT_GE(moves, 4);
    engine.Send("END");
}

TEST(BrainProcess, AnswersBoardPositions) {
    struct Case {
        const char* name;
        const char* options;
        std::vector<std::string> stones;
        const char* move;
    };
    const std::vector<Case> cases = {
        // Both sides have four; the engine's own five comes first, the first in scan order.
        {"completes its five",
         "--level 1",
         {"1,1,1", "2,1,1", "3,1,1", "4,1,1", "6,6,2", "7,6,2", "8,6,2", "9,6,2"},
         "0,1"},
        {"blocks the opponent's five",
         "--level 3",
         {"6,6,2", "7,6,2", "8,6,2", "9,6,2", "12,12,1", "13,12,1", "14,12,1"},
         "5,6"},
        {"blocks next to the edge",
         "--level 2",
         {"0,0,2", "0,1,2", "0,2,2", "0,3,2", "5,5,1", "6,5,1", "9,9,1"},
         "0,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineProcess engine(c.options);
        ASSERT_EQ(engine.Ask("START 19"), "OK");
        engine.Send("BOARD");
        for (const std::string& stone : c.stones)
            engine.Send(stone);
        EXPECT_EQ(engine.Ask("DONE"), c.move);
        engine.Send("END");
    }
}

TEST(BrainProcess, EveryErrorIsAnsweredAndTheGameGoesOn) {
    struct Case {
        std::vector<std::string> lines;
        const char* answer;  // how the last answer begins
    };
    const std::vector<Case> cases = {
        {{"START 20"}, "ERROR "},
        {{"RECTSTART 19,30"}, "ERROR "},
        {{"TURN 10,10"}, "ERROR "},  // the engine's opening stone
        {{"TURN 7"}, "ERROR "},
        {{"TURN 7,x"}, "ERROR "},
        {{"TURN 30,2"}, "ERROR "},
        {{"TURN -1,2"}, "ERROR "},
        {{"TAKEBACK 2,16"}, "ERROR "},
        {{"BOARD", "1,1,3", "DONE"}, "ERROR "},
        {{"BOARD", "1,1,1", "1,1,2", "DONE"}, "ERROR "},
        {{"BOARD", "1;1;1", "DONE"}, "ERROR "},
        {{"DONE"}, "ERROR "},
        {{"HELLO"}, "UNKNOWN"},
    };
    EngineProcess engine("--level 1 --seed 2");
    ASSERT_EQ(engine.Ask("START 19"), "OK");
    BoardGrid board;
    Place(board, engine.Ask("BEGIN"), BLACK);
    // The valid moves after the errors: points far apart, so that they make no shapes, taken
    // in turn while free.
    const std::vector<ProtocolPoint> spread = {
        {0, 0},   {0, 6},  {0, 12},  {0, 18}, {6, 0},  {12, 0}, {18, 0}, {18, 6}, {18, 12},
        {18, 18}, {6, 18}, {12, 18}, {3, 9},  {15, 9}, {9, 3},  {9, 15}, {15, 3}, {3, 15}};
    std::size_t next = 0;
    const auto next_turn = [&] {
        while (board[spread[next].x + kFirstPoint][spread[next].y + kFirstPoint] != EMPTY)
            ++next;
        return "TURN " + FormatPoint(spread[next++]);
    };
    for (const Case& c : cases) {
        std::string last = c.lines.back();
        SCOPED_TRACE(last);
        for (std::size_t i = 0; i + 1 < c.lines.size(); ++i)
            engine.Send(c.lines[i]);
        EXPECT_TRUE(engine.Ask(last).starts_with(c.answer));
        const std::string turn = next_turn();
        Place(board, turn.substr(5), WHITE);
        Place(board, engine.Ask(turn + "\r"), BLACK);
    }
    // A BOARD that is never closed is told when the next command comes, which still runs.
    engine.Send("BOARD");
    engine.Send("2,2,1");
    const std::string turn = next_turn();
    EXPECT_TRUE(engine.Ask(turn).starts_with("ERROR "));
    Place(board, turn.substr(5), WHITE);
    Place(board, engine.Answer(), BLACK);
    engine.Send("END");
}

// Reads what the engine still writes and says whether it closed its output within time_ms.
bool ClosesOutputWithin(EngineProcess& engine, int time_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(time_ms);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const LineReader::Result read =
            engine.process().ReadLine(static_cast<int>(std::max<long long>(0, left.count())));
        if (read.status == LineReader::Status::kEnd) return true;
        if (read.status == LineReader::Status::kTimeout) return false;
    }
}

TEST(BrainProcess, EndExitsWithinOneSecond) {
    EngineProcess engine("--level 3");
    ASSERT_EQ(engine.Ask("START 19"), "OK");
    engine.Send("END");
    EXPECT_TRUE(ClosesOutputWithin(engine, 1000));
    EXPECT_EQ(engine.process().Stop(0), "exit status 0");
}

// END comes in the same write as the DONE that starts a long Level 3 search, so it is waiting
// before the search begins: the engine must see it while it thinks, and answer nothing.
TEST(BrainProcess, EndStopsTheEngineWhileItThinks) {
    EngineProcess engine("--level 3 --seed 4");
    ASSERT_EQ(engine.Ask("START 19"), "OK");
    engine.Send("BOARD");
    for (const char* stone : {"9,9,2", "10,10,1", "9,10,2", "9,11,1", "10,9,2", "8,9,1", "11,11,2",
                              "11,8,1", "12,12,2", "8,10,1"}) {
        engine.Send(stone);
    }
    engine.Send("DONE\nEND");
    const LineReader::Result read = engine.process().ReadLine(kAnswerMs);
    EXPECT_EQ(read.status, LineReader::Status::kEnd) << "answered '" << read.line << "'";
    EXPECT_EQ(engine.process().Stop(0), "exit status 0");
}

// Level 4 told nothing of time still answers, in its default time a move (5 s); without one it
// would search until stopped.
TEST(BrainProcess, Level4AnswersWithNoTimeGiven) {
    EngineProcess engine("--level 4");
    ASSERT_EQ(engine.Ask("START 19"), "OK");
    engine.Send("INFO show_detail 0");
    engine.Send("TURN 9,9");
    const LineReader::Result read = engine.process().ReadLine(40000);
    ASSERT_EQ(read.status, LineReader::Status::kLine);
    EXPECT_TRUE(ParsePoint(read.line).has_value()) << read.line;
    engine.Send("END");
    EXPECT_EQ(engine.process().Stop(5000), "exit status 0");
}

// Level 4's analysis lines come as the search finds them, before the move, on a 15 x 15 board.
TEST(BrainProcess, Level4WritesAnalysisLinesBeforeItsMove) {
    EngineProcess engine("--level 4");
    ASSERT_EQ(engine.Ask("START 15"), "OK");
    engine.Send("INFO rule 4");
    engine.Send("INFO timeout_turn 500");
    for (const char* line : {"BOARD", "7,7,2", "8,8,1", "7,8,2", "DONE"})
        engine.Send(line);
    int messages = 0;
    std::string answer = engine.Answer();
    for (; answer.starts_with("MESSAGE depth "); answer = engine.Answer())
        ++messages;
    EXPECT_GE(messages, 1);
    const auto point = ParsePoint(answer);
    ASSERT_TRUE(point.has_value()) << answer;
    EXPECT_TRUE(point->x >= 0 && point->x < 15 && point->y >= 0 && point->y < 15) << answer;
    engine.Send("END");
    EXPECT_EQ(engine.process().Stop(5000), "exit status 0");
}

// With --nodes, Level 4's move depends on the position alone, not on the machine's speed: two
// engines given a minute a move answer alike, and no analysis line counts more positions.
TEST(BrainProcess, Level4WithANodeLimitAnswersAlike) {
    std::vector<std::string> answers;
    for (int run = 0; run < 2; ++run) {
        EngineProcess engine("--nodes 3000");
        ASSERT_EQ(engine.Ask("START 15"), "OK");
        engine.Send("INFO timeout_turn 60000");
        for (const char* line : {"BOARD", "7,7,1", "8,8,2", "7,8,1", "6,6,2", "DONE"})
            engine.Send(line);
        std::string answer = engine.Answer();
        for (; answer.starts_with("MESSAGE depth "); answer = engine.Answer()) {
            const auto at = answer.find(" n ");
            ASSERT_NE(at, std::string::npos) << answer;
            EXPECT_LE(std::stoll(answer.substr(at + 3)), 3000) << answer;
        }
        answers.push_back(answer);
        engine.Send("END");
        EXPECT_EQ(engine.process().Stop(5000), "exit status 0");
    }
    ASSERT_TRUE(ParsePoint(answers[0]).has_value()) << answers[0];
    EXPECT_EQ(answers[0], answers[1]);
}

// The input closed while Level 4 searches with a minute to spend ends the program as END would:
// at once, with nothing answered.
TEST(BrainProcess, ClosedInputEndsASearch) {
    EngineProcess engine("--level 4");
    ASSERT_EQ(engine.Ask("START 20"), "OK");
    engine.Send("INFO timeout_turn 60000");
    engine.Send("INFO show_detail 0");
    engine.Send("TURN 9,9");
    // The search is under way when nothing comes within this time.
    EXPECT_EQ(engine.process().ReadLine(300).status, LineReader::Status::kTimeout);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine.process().Stop(20000), "exit status 0");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // Far less than the minute it had; the time itself is measured in docs/engine.md.
    EXPECT_LT(took.count(), 20000);
}

TEST(BrainProcess, ExitsWhenItsInputCloses) {
    EngineProcess engine("--level 1");
    ASSERT_EQ(engine.Ask("START 19"), "OK");
    EXPECT_EQ(engine.process().Stop(5000), "exit status 0");
}

}  // namespace
}  // namespace menrak
