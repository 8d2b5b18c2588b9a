/*
 * Talks to the level 4 engine as a manager would: protocol lines go in through Feed, and the tests
 * check the lines that come back. Each test builds its own BrainProtocol and gives it a node
 * budget. A brain keeps its game from one Feed to the next, so the order of the calls within a
 * test matters. Points in the answers are read with ParsePoint, and the renju test also follows
 * the game on its own PlainBoard so that JudgeMove can rule on each engine move.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "board/rule.h"
#include "engine/brain_protocol.h"
#include "engine/protocol_text.h"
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
    // Both sides have a four, so this shows that winning comes before blocking. Row 3 holds x 3 to
    // 6, which makes 2,3 and 7,3 the winning points; 2,5 or 7,5 would be a block and fails.
    const std::vector<std::string> five = Feed(brain, both_fours);
    ASSERT_EQ(five.size(), 1u);
    EXPECT_TRUE(five[0] == "2,3" || five[0] == "7,3") << five[0];

    const std::vector<std::string> opponent_four = {"BOARD", "3,3,1", "4,3,1", "5,3,1", "3,5,2",
                                                    "4,5,2", "5,5,2", "6,5,2", "2,5,1", "DONE"};
    // The own three on row 3 cannot win in one move, and the own stone on 2,5 closes one end of
    // the opponent's four. That leaves 7,5 as the only point that stops the five.
    EXPECT_EQ(Feed(brain, opponent_four), std::vector<std::string>{"7,5"});
}

TEST(StrongBrain, AGameIsPlayedTheSameWayTwice) {
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        BrainProtocol brain(4, 1);
        brain.UseStrongSearch(kNodes);
        std::vector<std::string> answers = Feed(brain, {"START 19", "INFO show_detail 0", "BEGIN"});
        // The opponent answers each move on the next point of the first column.
        for (int y = 0; y < 6 && !answers.empty() && !answers.back().starts_with("ERROR"); ++y) {
            for (std::string& answer : Feed(brain, {"TURN 0," + std::to_string(y)}))
                answers.push_back(std::move(answer));
        }
        // START gives OK, BEGIN a move and each TURN one line, so six turns would make eight.
        // Seven means that the fifth turn, 0,4, got an ERROR, which ended the loop. After 0,0 to
        // 0,3 that point is the only block, as the column's other end is the edge.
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
    // Half is an upper bound, so the table may come out smaller. The next check keeps it from
    // meeting the limit by vanishing.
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

// A point answered on a board of width x height, checked to be on it and free in taken.
ProtocolPoint ExpectFreePoint(const std::string& answer, int width, int height,
                              const std::vector<ProtocolPoint>& taken) {
    const auto point = ParsePoint(answer);
    EXPECT_TRUE(point.has_value()) << answer;
    // ASSERT macros return no value, so they cannot be used in this function. The early return
    // keeps the code below from reading an empty optional, and the caller gets a point off the
    // board.
    if (!point) return {-1, -1};
    EXPECT_TRUE(point->x >= 0 && point->x < width && point->y >= 0 && point->y < height) << answer;
    for (const ProtocolPoint& stone : taken)
        EXPECT_FALSE(stone.x == point->x && stone.y == point->y) << answer << " is taken";
    return *point;
}

TEST(StrongBrain, PlaysEveryBoardFrom5To22) {
    struct Case {
        const char* start;
        int width;  // 0: refused
        int height;
    };
    const std::vector<Case> cases = {
        {"START 5", 5, 5},    {"START 15", 15, 15},        {"START 20", 20, 20},
        {"START 22", 22, 22}, {"RECTSTART 15,20", 15, 20}, {"RECTSTART 22,5", 22, 5},
        {"START 4", 0, 0},    {"START 23", 0, 0},          {"RECTSTART 20,23", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        BrainProtocol brain(4, 1);
        brain.UseStrongSearch(kNodes);
        const std::vector<std::string> started = Feed(brain, {c.start, "INFO show_detail 0"});
        ASSERT_EQ(started.size(), 1u);
        if (c.width == 0) {
            EXPECT_TRUE(started[0].starts_with("ERROR ")) << started[0];
            // A refused START leaves no board to play on, so BEGIN has to fail as well.
            EXPECT_EQ(Feed(brain, {"BEGIN"}).at(0).substr(0, 6), "ERROR ");
            continue;
        }
        EXPECT_EQ(started[0], "OK");
        // The opening move is the centre, rounded down: 7,7 on 15 by 15, 10,10 on 20 by 20 and
        // 11,2 on 22 by 5.
        EXPECT_EQ(Feed(brain, {"BEGIN"}),
                  std::vector<std::string>{FormatPoint({c.width / 2, c.height / 2})});
        // The far corner is on the board, one beyond it is not.
        const ProtocolPoint corner{c.width - 1, c.height - 1};
        // x equal to the width is the first column off the board. The refusal must leave the game
        // as it was, because the next TURN still answers the opening move.
        EXPECT_TRUE(Feed(brain, {"TURN " + FormatPoint({c.width, 0})}).at(0).starts_with("ERROR"));
        const std::vector<std::string> moved = Feed(brain, {"TURN " + FormatPoint(corner)});
        ASSERT_EQ(moved.size(), 1u);
        ExpectFreePoint(moved[0], c.width, c.height, {{c.width / 2, c.height / 2}, corner});
    }
}

// As black in renju the engine never plays a point the literal rules forbid: a double three
// waits at 8,7, and a game against an opponent that fills the first free points goes on.
TEST(StrongBrain, RenjuBlackNeverPlaysAForbiddenPoint) {
    BrainProtocol brain(4, 1);
    brain.UseStrongSearch(kNodes);
    Feed(brain, {"START 15", "INFO rule 4", "INFO show_detail 0"});
    // Black on 8,7 would join 6,7 and 7,7 along the row and 8,5 and 8,6 along the column, two open
    // threes at once. White's stones stand in the corners, away from both lines, and make it four
    // stones each with black to move.
    const std::vector<std::string> answer =
        Feed(brain, {"BOARD", "6,7,1", "0,0,2", "7,7,1", "14,0,2", "8,5,1", "0,14,2", "8,6,1",
                     "14,14,2", "DONE"});
    ASSERT_EQ(answer.size(), 1u);
    PlainBoard board(15, 15);
    for (const auto& [x, y, side] : std::vector<std::array<int, 3>>{{6, 7, BLACK},
                                                                    {7, 7, BLACK},
                                                                    {8, 5, BLACK},
                                                                    {8, 6, BLACK},
                                                                    {0, 0, WHITE},
                                                                    {14, 0, WHITE},
                                                                    {0, 14, WHITE},
                                                                    {14, 14, WHITE}})
        board.set(x, y, side);
    // Proves the premise on the same eight stones: if 8,7 were not forbidden, an answer elsewhere
    // would say nothing about the rule.
    ASSERT_EQ(JudgeMove(board, Rule::kRenju, 8, 7, BLACK), MoveVerdict::kForbidden);
    EXPECT_NE(answer[0], "8,7");

    PlainBoard game(15, 15);
    EXPECT_EQ(Feed(brain, {"RESTART"}), std::vector<std::string>{"OK"});
    std::vector<std::string> moved = Feed(brain, {"BEGIN"});
    for (int turn = 0; turn < 30; ++turn) {
        ASSERT_EQ(moved.size(), 1u);
        const auto point = ParsePoint(moved.back());
        ASSERT_TRUE(point.has_value()) << moved.back();
        ASSERT_EQ(game.at(point->x, point->y), EMPTY) << moved.back();
        // The verdict is asked while the point is still empty; the stone is set afterwards.
        const MoveVerdict verdict = JudgeMove(game, Rule::kRenju, point->x, point->y, BLACK);
        ASSERT_NE(verdict, MoveVerdict::kForbidden) << "turn " << turn << ": " << moved.back();
        game.set(point->x, point->y, BLACK);
        if (verdict == MoveVerdict::kWins) break;
        int x = 0;
        int y = 0;
        // White takes the first free point row by row but passes over one that would win, so white
        // cannot end the game. x wraps from 14 to 0 as y goes up, so 0,1 follows 14,0, and the
        // check on y stops the scan before it leaves the board.
        while (game.at(x, y) != EMPTY ||
               JudgeMove(game, Rule::kRenju, x, y, WHITE) == MoveVerdict::kWins) {
            if (++x == 15) x = 0, ++y;
            ASSERT_LT(y, 15);
        }
        game.set(x, y, WHITE);
        moved = Feed(brain, {"TURN " + FormatPoint({x, y})});
    }
}

// SWAP2BOARD in its three stages: the engine lays three stones, then answers three stones with
// SWAP or white's move, and five with SWAP or white's move; each point free and on the board.
TEST(StrongBrain, AnswersEachStageOfSwap2) {
    for (const char* start : {"START 15", "START 20", "RECTSTART 9,12"}) {
        SCOPED_TRACE(start);
        BrainProtocol brain(4, 1);
        brain.UseStrongSearch(kNodes);
        const int width = start[0] == 'R' ? 9 : std::stoi(std::string(start).substr(6));
        const int height = start[0] == 'R' ? 12 : width;
        Feed(brain, {start, "INFO rule 1", "INFO show_detail 0"});
        const std::vector<std::string> first = Feed(brain, {"SWAP2BOARD", "DONE"});
        ASSERT_EQ(first.size(), 1u);
        const std::vector<std::string_view> three = Split(first[0], ' ');
        ASSERT_EQ(three.size(), 3u) << first[0];
        std::vector<ProtocolPoint> stones;
        // stones grows as the loop runs, so the second point is checked against the first and the
        // third against both; a repeated point fails.
        for (const std::string_view point : three)
            stones.push_back(ExpectFreePoint(std::string(point), width, height, stones));

        std::vector<std::string> block = {"SWAP2BOARD"};
        for (const ProtocolPoint& stone : stones)
            block.push_back(FormatPoint(stone));
        block.push_back("DONE");
        const std::vector<std::string> second = Feed(brain, block);
        ASSERT_EQ(second.size(), 1u);
        if (second[0] != "SWAP") {
            for (const std::string_view point : Split(second[0], ' '))
                ExpectFreePoint(std::string(point), width, height, stones);
        }

        const std::vector<ProtocolPoint> five = {
            stones[0], stones[1], stones[2], {0, 0}, {width - 1, height - 1}};
        block = {"SWAP2BOARD"};
        for (const ProtocolPoint& stone : five)
            block.push_back(FormatPoint(stone));
        block.push_back("DONE");
        const std::vector<std::string> third = Feed(brain, block);
        ASSERT_EQ(third.size(), 1u);
        if (third[0] != "SWAP") ExpectFreePoint(third[0], width, height, five);
    }
}

// One MESSAGE per finished depth, the depths counting up from 1, before the move; none when the
// manager asks for no detail.
TEST(StrongBrain, ToldDepthByDepthUnlessSilenced) {
    // regex_match has to cover the whole line. ev may be negative, and pv needs at least one move,
    // its column a letter from a to o for the 15 columns.
    const std::regex line(R"(MESSAGE depth (\d+) ev -?\d+ n \d+ tm \d+ pv( [a-o]\d+)+)");
    BrainProtocol brain(4, 1);
    brain.UseStrongSearch(20000);
    const std::vector<std::string> board = {"BOARD", "7,7,2", "8,8,1", "7,8,2", "DONE"};
    Feed(brain, {"START 15"});
    const std::vector<std::string> answers = Feed(brain, board);
    ASSERT_GE(answers.size(), 3u);
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(answers[i], match, line)) << answers[i];
        EXPECT_EQ(std::stoi(match[1]), static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(ParsePoint(answers.back()).has_value()) << answers.back();

    Feed(brain, {"INFO show_detail 0"});
    const std::vector<std::string> silent = Feed(brain, board);
    ASSERT_EQ(silent.size(), 1u);
    EXPECT_TRUE(ParsePoint(silent[0]).has_value()) << silent[0];
}

}  // namespace
}  // namespace menrak
