#include "engine/brain_protocol.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ai/search.h"
#include "board/board_text.h"
#include "engine/bench_positions.h"
#include "engine/protocol_text.h"
#include "tests/engine/feed_brain.h"

namespace menrak {
namespace {

using Stone = BrainProtocol::Stone;

// The one answer to a move command, checked to be a point that was free before.
ProtocolPoint ExpectMove(const std::vector<std::string>& answers,
                         const BrainProtocol::Position& before) {
    EXPECT_EQ(answers.size(), 1u);
    if (answers.empty()) return {-1, -1};
    const auto point = ParsePoint(answers[0]);
    EXPECT_TRUE(point && IsOnBoard(*point)) << answers[0];
    if (!point || !IsOnBoard(*point)) return {-1, -1};
    EXPECT_EQ(before[point->x][point->y], Stone::kNone) << answers[0];
    return *point;
}

// A BOARD block with every point but the ones listed, stones of both sides in a pattern.
std::vector<std::string> BoardFilledExcept(const std::vector<ProtocolPoint>& free_points) {
    std::vector<std::string> lines{"BOARD"};
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y) {
            bool free = false;
            for (const ProtocolPoint& point : free_points)
                free |= point.x == x && point.y == y;
            if (free) continue;
            const int field = (x + y / 2) % 2 + 1;
            lines.push_back(std::to_string(x) + "," + std::to_string(y) + "," +
                            std::to_string(field));
        }
    }
    lines.push_back("DONE");
    return lines;
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> setup;  // answers to these are not looked at
    std::vector<std::string> bad;
    const char* said;                               // a part of the error message
    std::vector<std::string> then = {"TURN 0,18"};  // must give a move
};

TEST(BrainProtocol, BadInputGetsAnErrorAndChangesNothing) {
    const std::vector<std::string> some_stones = {"BOARD", "9,9,2", "10,10,1", "9,10,2", "DONE"};
    const std::vector<ErrorCase> cases = {
        {"other size", {}, {"START 15"}, "19x19"},
        {"size no number", {}, {"START nineteen"}, "START needs a size"},
        {"other rectangle", {}, {"RECTSTART 19,20"}, "19x19"},
        {"rectangle of one number", {}, {"RECTSTART 19"}, "RECTSTART needs a size w,h"},
        {"turn of one number", some_stones, {"TURN 3"}, "x,y"},
        {"turn of letters", some_stones, {"TURN a,b"}, "x,y"},
        {"turn of three numbers", some_stones, {"TURN 1,2,3"}, "x,y"},
        {"turn without point", some_stones, {"TURN"}, "x,y"},
        {"turn right of the board", some_stones, {"TURN 19,0"}, "off the board"},
        {"turn above the board", some_stones, {"TURN 5,-1"}, "off the board"},
        {"turn on a stone of the opponent", some_stones, {"TURN 9,9"}, "already taken"},
        {"turn on an own stone", some_stones, {"TURN 10,10"}, "already taken"},
        {"takeback of an empty point", some_stones, {"TAKEBACK 3,3"}, "no stone on 3,3"},
        {"takeback off the board", some_stones, {"TAKEBACK 3,30"}, "off the board"},
        {"board field 3", some_stones, {"BOARD", "1,1,1", "2,2,3", "DONE"}, "continuous game"},
        {"board field 0", some_stones, {"BOARD", "2,2,0", "DONE"}, "1 (own) or 2"},
        {"board line of two numbers", some_stones, {"BOARD", "1,1", "DONE"}, "not x,y,f"},
        {"board line of letters", some_stones, {"BOARD", "1,one,1", "DONE"}, "not x,y,f"},
        {"board point off the board", some_stones, {"BOARD", "1,19,1", "DONE"}, "off the board"},
        {"board point twice", some_stones, {"BOARD", "4,4,1", "4,4,2", "DONE"}, "already taken"},
        {"done without board", some_stones, {"DONE"}, "DONE without BOARD"},
        {"board that is full", {}, BoardFilledExcept({}), "full"},
        {"turn on the last point",
         BoardFilledExcept({{0, 18}, {18, 0}}),  // the engine takes one of the two
         {"TURN 18,0", "TURN 0,18"},
         "full",
         {"RESTART", "BEGIN"}},
        {"begin on a board with stones", some_stones, {"BEGIN"}, "has stones"},
        {"board in which the opponent has five",
         some_stones,
         {"BOARD", "3,3,2", "4,4,2", "5,5,2", "6,6,2", "7,7,2", "10,10,1", "DONE"},
         "the game is over: the opponent has five"},
        {"board in which the engine has five",
         some_stones,
         {"BOARD", "1,1,1", "1,2,1", "1,3,1", "1,4,1", "1,5,1", "1,6,1", "9,9,2", "DONE"},
         "the game is over: the engine has five"},
        // The engine blocks the four at 0,4 and takes the stone back: the turn that fills the
        // point would end the game.
        {"turn that makes the opponent's five",
         {"BOARD", "0,0,2", "0,1,2", "0,2,2", "0,3,2", "9,9,1", "DONE", "TAKEBACK 0,4"},
         {"TURN 0,4"},
         "the game is over: the opponent has five in a row after 0,4"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        BrainProtocol brain(2, 7);
        Feed(brain, {"START 19"});
        Feed(brain, c.setup);
        const BrainProtocol::Position before = brain.position();
        std::vector<std::string> answers = Feed(brain, c.bad);
        // "turn on the last point" tries both points: one is taken, the other fills the board.
        ASSERT_FALSE(answers.empty());
        bool said = false;
        for (const std::string& answer : answers) {
            EXPECT_TRUE(answer.starts_with("ERROR ")) << answer;
            said |= answer.find(c.said) != std::string::npos;
        }
        EXPECT_TRUE(said) << answers.back();
        EXPECT_EQ(brain.position(), before);
        answers = Feed(brain, c.then);
        if (c.then.front() == "RESTART") {
            ASSERT_EQ(answers.size(), 2u);
            EXPECT_EQ(answers[0], "OK");
            answers.erase(answers.begin());
            ExpectMove(answers, BrainProtocol::Position{});
        } else {
            BrainProtocol::Position with_turn = before;
            with_turn[0][18] = Stone::kOpponent;
            ExpectMove(answers, with_turn);
        }
    }
}

TEST(BrainProtocol, ABoardLeftOpenIsDroppedAndTheNextCommandStillRuns) {
    BrainProtocol brain(2, 7);
    Feed(brain, {"START 19", "TURN 9,9"});
    const BrainProtocol::Position before = brain.position();
    const std::vector<std::string> answers = Feed(brain, {"BOARD", "1,1,1", "2,2,2", "TURN 3,3"});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].starts_with("ERROR BOARD was not closed")) << answers[0];
    BrainProtocol::Position with_turn = before;
    with_turn[3][3] = Stone::kOpponent;
    const ProtocolPoint move = ExpectMove({answers[1]}, with_turn);
    with_turn[move.x][move.y] = Stone::kOwn;
    EXPECT_EQ(brain.position(), with_turn);
}

// The engine's answer is the search's move for its own stones, on the same board with the same
// random source and depth: own stones are the side it plays, and x,y is Board[x + 4][y + 4].
TEST(BrainProtocol, MovesAreTheSearchForTheSideToMove) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int side;
        int depth;
    };
    const std::vector<Case> cases = {
        {"opponent moved first", {"9,9,2", "10,9,1", "12,3,2"}, WHITE, 2},
        {"engine moved first", {"9,9,1", "10,9,2"}, BLACK, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrainProtocol brain(c.depth, 99);
        std::vector<std::string> lines{"START 19", "BOARD"};
        lines.insert(lines.end(), c.board.begin(), c.board.end());
        lines.push_back("DONE");
        const std::vector<std::string> answers = Feed(brain, lines);

        SearchContext state;
        state.random.SeedRandom(99);
        for (const std::string& line : c.board) {
            const std::vector<std::string_view> f = Split(line, ',');
            const int own = f[2] == "1";
            state.Board[*ParseNumber(f[0]) + 4][*ParseNumber(f[1]) + 4] =
                own ? c.side : Opponent(c.side);
        }
        state.SearchDepth = c.depth;
        const TSearchResult expected = SearchMove(state, c.side, c.depth);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[1], FormatPoint({expected.X - 4, expected.Y - 4}));
    }
}

TEST(BrainProtocol, OpensOnTheEmptyBoardAtTheDemosOpeningPoint) {
    BrainProtocol brain(4, 1);
    EXPECT_EQ(Feed(brain, {"START 19", "BEGIN"}), (std::vector<std::string>{"OK", "10,10"}));
    EXPECT_EQ(brain.position()[10][10], Stone::kOwn);
}

TEST(BrainProtocol, InfoIsNeverAnswered) {
    BrainProtocol brain(2, 1);
    EXPECT_TRUE(Feed(brain, {"INFO timeout_turn 5000", "INFO timeout_match 0", "INFO time_left x",
                             "INFO max_memory 83886080", "INFO game_type 1", "INFO rule 0",
                             "INFO folder /tmp", "INFO evaluate 3,4", "INFO", "INFO rule x",
                             "INFO timeout_turn -5", "INFO time_left 99999999999999999999999",
                             "INFO rule 2", "INFO rule 4", "INFO show_detail 0"})
                    .empty());
    EXPECT_EQ(Feed(brain, {"START 19"}), std::vector<std::string>{"OK"});
}

// A rule the level cannot play is refused at the next move, which is not played, until a rule it
// plays is told; the other commands go on.
TEST(BrainProtocol, ARuleTheLevelCannotPlayIsRefusedAtTheNextMove) {
    struct Case {
        int depth;
        bool strong;
        const char* rule;
        const char* said;  // part of the ERROR, or "" for a move
    };
    const std::vector<Case> cases = {
        {2, false, "1", "Level 1 plays only rule 0"},
        {4, false, "4", "Level 3 plays only rule 0"},
        {3, false, "0", ""},
        {3, false, "2", "rule 2 is not played here"},
        {4, true, "3", "rule 3 is not played here"},
        {4, true, "8", "rule 8 is not played here"},
        {4, true, "1", ""},
        {4, true, "4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strong ? "Level 4" : "Level " + std::to_string(c.depth - 1)) +
                     " rule " + c.rule);
        BrainProtocol brain(c.depth, 1);
        if (c.strong) brain.UseStrongSearch(2000);
        Feed(brain, {"START 19", "INFO show_detail 0", std::string("INFO rule ") + c.rule});
        const bool plays = *c.said == '\0';
        for (const std::vector<std::string>& move :
             {std::vector<std::string>{"TURN 9,9"}, {"BOARD", "9,9,2", "DONE"}, {"BEGIN"}}) {
            const std::vector<std::string> answers = Feed(brain, move);
            ASSERT_EQ(answers.size(), 1u);
            if (plays) {
                EXPECT_TRUE(ParsePoint(answers[0]).has_value()) << answers[0];
                break;
            }
            EXPECT_TRUE(answers[0].starts_with("ERROR ")) << answers[0];
            EXPECT_NE(answers[0].find(c.said), std::string::npos) << answers[0];
            EXPECT_EQ(brain.position(), BrainProtocol::Position{});
        }
        if (plays) continue;
        // A rule the level plays makes it play again.
        Feed(brain, {"INFO rule 0"});
        EXPECT_TRUE(ParsePoint(Feed(brain, {"TURN 9,9"}).at(0)).has_value());
    }
}

// With no time for the search the engine plays the move of the shallow search: the abandoned
// search stops before its first random draw, so the two engines stay in step.
TEST(BrainProtocol, NoTimeForTheTurnGivesTheShallowSearchsMove) {
    BrainProtocol hurried(4, 5);
    BrainProtocol shallow(2, 5);
    const std::vector<std::string> opening = {"START 19", "BOARD",  "9,9,2", "10,10,1",
                                              "9,10,2",   "8,11,1", "DONE"};
    const std::vector<std::string> turns = {"TURN 9,11", "TURN 9,8", "TURN 11,9"};
    Feed(hurried, {"INFO timeout_turn 0"});
    EXPECT_EQ(Feed(hurried, opening), Feed(shallow, opening));
    for (const std::string& turn : turns)
        EXPECT_EQ(Feed(hurried, {turn}), Feed(shallow, {turn}));
}

TEST(BrainProtocol, AnInterruptedMoveIsNotAnswered) {
    BrainProtocol brain(3, 1);
    bool interrupt = true;
    brain.set_interrupt([&interrupt] { return interrupt; });
    Feed(brain, {"START 19", "TURN 9,9"});
    EXPECT_TRUE(Feed(brain, {"TURN 9,10"}).empty());
    EXPECT_FALSE(brain.finished());
    interrupt = false;
    BrainProtocol::Position before = brain.position();
    before[9][11] = Stone::kOpponent;
    ExpectMove(Feed(brain, {"TURN 9,11"}), before);
}

// Whatever comes, a command that expects an answer gets exactly one, and nothing comes after END.
TEST(BrainProtocol, OneAnswerPerCommand) {
    const std::string longest_word(5000, 'Q');
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> answers;  // how each answer begins
        bool finished = false;
    };
    const std::vector<Case> cases = {
        {"two stones of swap2", {"SWAP2BOARD", "7,7", "8,8", "DONE"}, {"ERROR SWAP2BOARD"}},
        {"an extension's block", {"SWAPBOARD", "7,7", "DONE"}, {"UNKNOWN 'SWAPBOARD'"}},
        {"another", {"yxboard", "3,3,1", "4,4,2", " done "}, {"UNKNOWN 'yxboard'"}},
        {"an extension's block left open",
         {"YXBOARD", "3,3,1", "ABOUT"},
         {"UNKNOWN 'YXBOARD'", "name=\"Menrak\""}},
        {"field 3 in every line", {"BOARD", "1,1,3", "2,2,3", "3,3,3", "DONE"}, {"ERROR BOARD"}},
        {"END inside BOARD", {"BOARD", "1,1,1", "END", "ABOUT"}, {}, true},
        {"END inside an extension's block", {"SWAP2BOARD", "1,1", "end", "BEGIN"}, {}, true},
        {"nothing after END", {"END", "START 19", "BEGIN", "ABOUT", "HELLO"}, {}, true},
        {"a long unknown word is echoed short", {longest_word}, {"UNKNOWN 'QQQQ"}},
        {"a stray stone line", {"1,1,1"}, {"UNKNOWN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrainProtocol brain(2, 1);
        Feed(brain, {"START 19"});
        const std::vector<std::string> answers = Feed(brain, c.lines);
        ASSERT_EQ(answers.size(), c.answers.size());
        for (std::size_t i = 0; i < answers.size(); ++i) {
            EXPECT_TRUE(answers[i].starts_with(c.answers[i])) << answers[i];
            EXPECT_LT(answers[i].size(), 200u);
        }
        EXPECT_EQ(brain.finished(), c.finished);
    }
}

TEST(BrainProtocol, AnOverlongLineGetsOneError) {
    BrainProtocol brain(2, 1);
    Feed(brain, {"START 19"});
    const std::vector<std::string> alone = brain.HandleOverlongLine("TURN 1,1 and much more");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(alone[0].starts_with("ERROR ")) << alone[0];
    // Inside a block it is a fault of the block, told at its end.
    Feed(brain, {"BOARD", "9,9,2"});
    EXPECT_TRUE(brain.HandleOverlongLine("TURN 1,1 and much more").empty());
    const std::vector<std::string> done = Feed(brain, {"DONE"});
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].starts_with("ERROR BOARD sent a line longer")) << done[0];
    EXPECT_EQ(brain.position(), BrainProtocol::Position{});
}

// INFO never has an answer, however long the line: an ERROR would pass for the answer to the
// manager's next command.
TEST(BrainProtocol, AnOverlongInfoLineIsDroppedWithoutAnAnswer) {
    BrainProtocol brain(2, 1);
    Feed(brain, {"START 19", "TURN 9,9"});
    const BrainProtocol::Position before = brain.position();
    for (const char* start : {"INFO evaluate 1,1 1,1 1,1", "  info\tfolder /a/b/c/d/e", "INFO"}) {
        SCOPED_TRACE(start);
        EXPECT_TRUE(brain.HandleOverlongLine(start).empty());
    }
    EXPECT_EQ(brain.HandleOverlongLine("INFORMATION").size(), 1u);
    EXPECT_EQ(brain.position(), before);
    BrainProtocol::Position with_turn = before;
    with_turn[0][18] = Stone::kOpponent;
    ExpectMove(Feed(brain, {"TURN 0,18"}), with_turn);
}

// The commands of a game before any START was accepted get one ERROR each and leave the empty
// position; an accepted START then opens the game as usual.
TEST(BrainProtocol, CommandsOfAGameNeedAnAcceptedStart) {
    const std::vector<std::vector<std::string>> cases = {
        {"TURN 9,9"},
        {"BEGIN"},
        {"TAKEBACK 9,9"},
        {"RESTART"},
        {"BOARD", "9,9,1", "10,10,2", "DONE"},
        {"START 15", "TURN 9,9"},
        {"RECTSTART 19,20", "BOARD", "9,9,2", "DONE"},
    };
    for (const std::vector<std::string>& lines : cases) {
        SCOPED_TRACE(lines.front());
        BrainProtocol brain(2, 1);
        const std::vector<std::string> answers = Feed(brain, lines);
        ASSERT_FALSE(answers.empty());
        EXPECT_TRUE(answers.back().starts_with("ERROR ")) << answers.back();
        EXPECT_NE(answers.back().find("needs a game: no START has been accepted"),
                  std::string::npos)
            << answers.back();
        // A refused START gets its own ERROR before.
        EXPECT_EQ(answers.size(),
                  lines.front().ends_with("START 15") || lines.front().starts_with("RECTSTART")
                      ? 2u
                      : 1u);
        EXPECT_EQ(brain.position(), BrainProtocol::Position{});
        EXPECT_EQ(Feed(brain, {"START 19", "BEGIN"}), (std::vector<std::string>{"OK", "10,10"}));
    }
}

// Once a side has five the game is over: no command places a stone any more, and taking the
// last one back opens it again.
TEST(BrainProtocol, AFinishedGameGetsNoMove) {
    BrainProtocol brain(2, 1);
    const std::vector<std::string> win =
        Feed(brain, {"START 19", "BOARD", "1,1,1", "1,2,1", "1,3,1", "1,4,1", "9,9,2", "9,10,2",
                     "9,11,2", "DONE"});
    ASSERT_EQ(win.size(), 2u);
    ASSERT_TRUE(win[1] == "1,0" || win[1] == "1,5") << win[1];
    const BrainProtocol::Position won = brain.position();
    for (const char* command : {"TURN 12,12", "TURN 9,12"}) {
        SCOPED_TRACE(command);
        const std::vector<std::string> answers = Feed(brain, {command});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0].starts_with("ERROR the game is over: the engine has five"))
            << answers[0];
        EXPECT_EQ(brain.position(), won);
    }
    EXPECT_EQ(Feed(brain, {"TAKEBACK " + win[1]}), std::vector<std::string>{"OK"});
    EXPECT_EQ(Feed(brain, {"TURN " + win[1]}).size(), 1u);
}

// Whatever a command held, what is quoted back is printable and short.
TEST(BrainProtocol, QuotedInputIsEscapedAndCut) {
    const std::string forty(40, 'Q');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {std::string("NUL\0ESC\x1b[2J", 11), "NUL\\x00ESC\\x1b[2J"},
        {"back\\slash", "back\\\\slash"},
        {"\xc3\xa9t\xc3\xa9", "\\xc3\\xa9t\\xc3\\xa9"},
        {"DEL\x7f", "DEL\\x7f"},
        {forty, forty},
        {forty + "Q", forty + "..."},
        // An escape is never cut in two.
        {std::string(38, 'Q') + '\x01', std::string(38, 'Q') + "..."},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Excerpt(text), shown);
        BrainProtocol brain(2, 1);
        const std::vector<std::string> answers = Feed(brain, {text});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], "UNKNOWN '" + shown + "' is not a command of this engine");
    }
}

// A middle game of many stones, white to move: Level 3 thinks for a good while on it.
BoardGrid LongThoughtBoard() {
    BoardGrid board;
    for (const BenchPosition& position : BenchPositions()) {
        if (std::string(position.name) != "demo_s6_k40") continue;
        std::istringstream in(position.board);
        std::string error;
        EXPECT_TRUE(ReadBoardText(in, board, error)) << error;
        return board;
    }
    ADD_FAILURE() << "no position demo_s6_k40";
    return board;
}

// The BOARD block of board, the engine's own stones white.
std::vector<std::string> BoardBlock(const BoardGrid& board) {
    std::vector<std::string> lines{"BOARD"};
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y) {
            const int cell = board[x + kFirstPoint][y + kFirstPoint];
            if (cell != EMPTY) lines.push_back(FormatPoint({x, y}) + (cell == WHITE ? ",1" : ",2"));
        }
    }
    lines.push_back("DONE");
    return lines;
}

// The interrupt is asked during the search, not just before or after it: told only at its third
// asking, the move is still abandoned.
TEST(BrainProtocol, TheSearchAsksForTheInterruptWhileItThinks) {
    BrainProtocol brain(4, 1);
    int asked = 0;
    brain.set_interrupt([&asked] { return ++asked >= 3; });
    Feed(brain, {"START 19"});
    EXPECT_TRUE(Feed(brain, BoardBlock(LongThoughtBoard())).empty());
    EXPECT_GE(asked, 3);
}

// However little time is left, the answer is a free point.
TEST(BrainProtocol, TheClockNeverGivesAnIllegalMove) {
    const BoardGrid board = LongThoughtBoard();
    for (const char* limit :
         {"INFO timeout_turn 1", "INFO time_left 1", "INFO time_left -7", "INFO timeout_turn 0"}) {
        SCOPED_TRACE(limit);
        BrainProtocol brain(4, 1);
        Feed(brain, {"START 19", limit});
        const std::vector<std::string> answers = Feed(brain, BoardBlock(board));
        ASSERT_EQ(answers.size(), 1u);
        const auto point = ParsePoint(answers[0]);
        ASSERT_TRUE(point && IsOnBoard(*point)) << answers[0];
        EXPECT_EQ(board[point->x + kFirstPoint][point->y + kFirstPoint], EMPTY) << answers[0];
    }
}

// A search that ends within its time gives the move it gives without a limit, and limits too
// long to matter, however they are written, leave it so.
TEST(BrainProtocol, LimitsTheSearchKeepsLeaveItsMove) {
    const std::vector<std::string> opening = {"START 19", "BOARD",  "9,9,2", "10,10,1",
                                              "9,10,2",   "8,11,1", "DONE"};
    BrainProtocol unlimited(3, 6);
    const std::vector<std::string> expected = Feed(unlimited, opening);
    for (const char* limit :
         {"INFO timeout_turn 30000", "INFO time_left 1000000", "INFO timeout_turn 20000000000000",
          "INFO time_left 9223372036854775807", "INFO timeout_turn 99999999999999999999999999"}) {
        SCOPED_TRACE(limit);
        BrainProtocol brain(3, 6);
        Feed(brain, {limit});
        EXPECT_EQ(Feed(brain, opening), expected);
    }
}

TEST(BrainProtocol, LinesAndWordsAsManagersWriteThem) {
    BrainProtocol brain(2, 1);
    EXPECT_EQ(Feed(brain, {"start 19\r", "", "  \t", "RECTSTART 19,19"}),
              (std::vector<std::string>{"OK", "OK"}));
    const std::vector<std::string> about = Feed(brain, {"ABOUT"});
    ASSERT_EQ(about.size(), 1u);
    EXPECT_TRUE(about[0].starts_with("name=\"Menrak\", version=\"1.2.3.26\", author=\""))
        << about[0];
    EXPECT_EQ(Feed(brain, {"YXSHOWFORBID"}).at(0).substr(0, 8), "UNKNOWN ");
    Feed(brain, {"TURN 3,4"});
    EXPECT_EQ(Feed(brain, {"TAKEBACK 3,4"}), std::vector<std::string>{"OK"});
    EXPECT_EQ(brain.position()[3][4], Stone::kNone);
    EXPECT_EQ(Feed(brain, {"RESTART"}), std::vector<std::string>{"OK"});
    EXPECT_EQ(brain.position(), BrainProtocol::Position{});
    EXPECT_FALSE(brain.finished());
    EXPECT_TRUE(Feed(brain, {"end"}).empty());
    EXPECT_TRUE(brain.finished());
}

}  // namespace
}  // namespace menrak
