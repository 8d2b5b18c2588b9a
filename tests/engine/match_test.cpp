// menrak-engine match refereeing real engines: two of ours, and engines that misbehave.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/five.h"
#include "engine/protocol_text.h"
#include "tests/engine/engine_process.h"

namespace menrak {
namespace {

const std::string kEngine = MENRAK_ENGINE_PATH;

std::string Quoted(const std::string& command) {
    return "'" + command + "'";
}

// The output of one match, its summary line last.
std::vector<std::string> Match(const std::string& arguments, int status = 0) {
    EngineProcess referee("match " + arguments);
    std::vector<std::string> lines = referee.AllOutput();
    EXPECT_EQ(referee.process().Stop(1000), "exit status " + std::to_string(status));
    EXPECT_FALSE(lines.empty());
    return lines;
}

// The moves of a game line "  moves 10,10 9,9 ...".
std::vector<ProtocolPoint> Moves(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    EXPECT_EQ(word, "moves");
    std::vector<ProtocolPoint> moves;
    while (words >> word) {
        const auto point = ParsePoint(word);
        EXPECT_TRUE(point) << word;
        if (point) moves.push_back(*point);
    }
    return moves;
}

TEST(Match, LevelsOneAndTwoPlayAGameToTheEnd) {
    const std::vector<std::string> lines =
        Match("--black " + Quoted(kEngine + " --level 1 --seed 23") + " --white " +
              Quoted(kEngine + " --level 2 --seed 24"));
    ASSERT_EQ(lines.size(), 3u);
    int black = -1, white = -1, draws = -1, errors = -1;
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "games=1 engine1=%d engine2=%d draws=%d errors=%d",
                          &black, &white, &draws, &errors),
              4)
        << lines[2];
    EXPECT_EQ(black + white + draws, 1);
    EXPECT_EQ(errors, 0);

    // The record replays as a legal game that ends as the game line says.
    const std::vector<ProtocolPoint> moves = Moves(lines[1]);
    BoardGrid board;
    int side = BLACK;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ASSERT_TRUE(IsOnBoard(moves[i]));
        int& cell = board[moves[i].x + kFirstPoint][moves[i].y + kFirstPoint];
        ASSERT_EQ(cell, EMPTY);
        cell = side;
        EXPECT_EQ(HasFive(board, side), i + 1 == moves.size() && moves.size() < 361);
        side = Opponent(side);
    }
    const std::string ending = HasFive(board, BLACK)   ? "winner engine 1 (black); reason five"
                               : HasFive(board, WHITE) ? "winner engine 2 (white); reason five"
                                                       : "draw; reason draw";
    EXPECT_TRUE(lines[0].ends_with(ending + "; " + std::to_string(moves.size()) + " moves"))
        << lines[0];
}

// Whether the process is gone: reaped, or a zombie waiting for its parent. A killed process
// dies when it is next scheduled, so on a busy machine that takes a moment.
bool Gone(pid_t pid) {
    for (int tries = 0; tries < 500; ++tries) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        if (!stat) return true;
        std::string pid_text, name, state;
        stat >> pid_text >> name >> state;
        if (state == "Z" || state == "X") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The processes whose numbers an engine wrote to pid_file, one a line, each checked to have
// ended; returns how many there were.
int CountEnded(const std::string& pid_file) {
    std::ifstream pids(pid_file);
    pid_t pid;
    int count = 0;
    while (pids >> pid) {
        EXPECT_TRUE(Gone(pid)) << "process " << pid << " was left running";
        ++count;
    }
    return count;
}

TEST(Match, AnEngineThatMisbehavesLosesAndTheMatchGoesOn) {
    struct Case {
        const char* mode;
        const char* end;
        const char* detail;
        // Short only where the limit is waited out: our engine answers START and its opening
        // BEGIN without a search.
        const char* timeouts = "--timeout-turn 30000 --timeout-start 30000";
        int status = 0;             // 1 when the broken engine never started
        bool leaves_group = false;  // whether it moves into the referee's process group
        int pids = 0;               // how many processes it writes to the pid file in a game
    };
    const std::vector<Case> cases = {
        {"garbage", "illegal move", "answered 'my move is the middle one'"},
        {"taken", "illegal move", "played 10,10, which is taken"},
        {"offboard", "illegal move", "played 19,3, off the board"},
        {"crash", "crash", "closed its output"},
        {"longline", "illegal move", "answered a line longer than 65536 characters"},
        {"hang", "timeout", "gave no answer to", "--timeout-turn 1000 --timeout-start 30000", 0,
         false, 2},
        {"hang", "timeout", "gave no answer to", "--timeout-turn 1000 --timeout-start 30000", 0,
         true, 2},
        // Its daemon keeps its output open: the referee sees the exit itself, long before the
        // limit, and tells the exit status.
        {"daemon", "crash", "ended without answering", "--timeout-turn 30000", 0, false, 1},
        {"nostart", "timeout", "gave no answer to 'START 19'",
         "--timeout-turn 30000 --timeout-start 1000", 1},
        // Floods that never read what they are sent end long before the limit.
        {"suggestions", "illegal move", "proposed 'SUGGEST 1,1' after PLAY"},
        {"remarks", "illegal move", "wrote more than 1000 remarks without answering"},
        {"blanks", "timeout", "gave no answer to", "--timeout-turn 1000 --timeout-start 30000"},
    };
    const std::string pid_file = testing::TempDir() + "menrak_hang_pids";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.leaves_group ? ", leaving its group" : ""));
        std::remove(pid_file.c_str());
        const std::string broken = std::string(c.leaves_group ? MENRAK_GROUP_LEAVER " " : "") +
                                   "sh " + MENRAK_BROKEN_ENGINE + " " + c.mode + " " + pid_file;
        // The broken engine is engine 1: black in the first game and white in the second.
        const std::vector<std::string> lines =
            Match("--black " + Quoted(broken) + " --white " +
                      Quoted(kEngine + " --level 1 --seed 1") + " --games 2 --swap " + c.timeouts,
                  c.status);
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[6], "games=2 engine1=0 engine2=2 draws=0 errors=2");
        for (const int game : {0, 3}) {
            const std::string colour = game == 0 ? "black" : "white";
            EXPECT_NE(lines[game].find(std::string("winner engine 2 (") +
                                       (game == 0 ? "white" : "black") + "); reason " + c.end),
                      std::string::npos)
                << lines[game];
            EXPECT_TRUE(lines[game + 1].starts_with("  " + colour + " ")) << lines[game + 1];
            EXPECT_NE(lines[game + 1].find(c.detail), std::string::npos) << lines[game + 1];
        }
        if (std::string(c.mode) == "daemon") {
            EXPECT_NE(lines[1].find("(exit status 3)"), std::string::npos) << lines[1];
        }
        // Both games' engines were ended, with what they had started, wherever it went.
        EXPECT_EQ(CountEnded(pid_file), 2 * c.pids);
    }
    std::remove(pid_file.c_str());
}

// A referee stopped by a signal ends its engines and all they started before it exits.
TEST(Match, AStoppedRefereeLeavesNoEngineBehind) {
    const std::string pid_file = testing::TempDir() + "menrak_stopper_pids";
    std::remove(pid_file.c_str());
    const std::string stopper = std::string("sh ") + MENRAK_BROKEN_ENGINE + " stopper " + pid_file;
    EngineProcess referee("match --black " + Quoted(stopper) + " --white " +
                          Quoted(kEngine + " --level 1 --seed 1"));
    EXPECT_TRUE(referee.AllOutput().empty());
    EXPECT_EQ(referee.process().Stop(10000), "exit status 143");
    EXPECT_EQ(CountEnded(pid_file), 2);
    std::remove(pid_file.c_str());
}

// A brain may propose its move with SUGGEST; the referee orders it with PLAY, as managers do.
TEST(Match, ASuggestedMoveIsOrderedWithPlay) {
    const std::string suggesting = std::string("sh ") + MENRAK_BROKEN_ENGINE + " suggest";
    const std::vector<std::string> lines = Match("--black " + Quoted(suggesting) + " --white " +
                                                 Quoted(kEngine + " --level 1 --seed 1"));
    // It plays down the first column until one of its points is taken: by then at least three of
    // its suggestions have been played.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().find("SUGGEST"), std::string::npos) << lines.front();
    const std::vector<ProtocolPoint> moves = Moves(lines[lines.size() - 2]);
    ASSERT_GE(moves.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(moves[2 * i].x, 0);
        EXPECT_EQ(moves[2 * i].y, i);
    }
}

// Engines that cannot be started win nothing: the games have no winner, and the match says which
// engine never started and fails.
TEST(Match, AnEngineThatNeverStartsFailsTheMatch) {
    struct Case {
        std::string white;
        const char* first_game;
        const char* summary;
        std::vector<std::string> never_started;
    };
    const std::string ours = Quoted(kEngine + " --level 1 --seed 1");
    const std::vector<Case> cases = {
        {"/nonexistent/b",
         "game 1: engine 1 black, engine 2 white; no winner; reason no start; 0 moves",
         "games=2 engine1=0 engine2=0 draws=0 errors=2",
         {"engine 1 (/nonexistent/a)", "engine 2 (/nonexistent/b)"}},
        {ours,
         "game 1: engine 1 black, engine 2 white; winner engine 2 (white); reason crash; 0 moves",
         "games=2 engine1=0 engine2=2 draws=0 errors=2",
         {"engine 1 (/nonexistent/a)"}},
    };
    const std::string errors = testing::TempDir() + "menrak_match_errors";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white);
        const std::vector<std::string> lines =
            Match("--black /nonexistent/a --white " + c.white + " --games 2 --swap 2>" + errors, 1);
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0], c.first_game);
        EXPECT_EQ(lines[6], c.summary);
        std::ifstream said(errors);
        std::vector<std::string> never_started;
        for (std::string line; std::getline(said, line);) {
            if (line.starts_with("menrak-engine match: ")) never_started.push_back(line);
        }
        ASSERT_EQ(never_started.size(), c.never_started.size());
        for (std::size_t i = 0; i < never_started.size(); ++i) {
            EXPECT_NE(never_started[i].find(c.never_started[i] + " never started"),
                      std::string::npos)
                << never_started[i];
        }
    }
    std::remove(errors.c_str());
}

TEST(Match, RefusesWhatItCannotRun) {
    for (const char* arguments :
         {"--black x", "--black x --white y --games 0", "--black x --white y --colour red",
          "--black x --white y --timeout-turn 0", "--black x --white y --timeout-start -5",
          "--black '' --white y", "--black x --white y --timeout-turn 99999999999999999999",
          "--black x --white y --size 4", "--black x --white y --size 23",
          "--black x --white y --rule 2", "--black x --white y --openings /dev/null --games 2",
          "--black x --white y --openings /nonexistent/openings"}) {
        SCOPED_TRACE(arguments);
        EngineProcess referee(std::string("match ") + arguments + " 2>/dev/null");
        EXPECT_TRUE(referee.AllOutput().empty());
        EXPECT_EQ(referee.process().Stop(5000), "exit status 2");
    }
}

// Below what Level 4 can meet on a busy machine, a turn limit is refused with the reason.
TEST(Match, RefusesATurnLimitItsOwnEnginesCannotMeet) {
    EngineProcess referee("match --black x --white y --timeout-turn 49 2>&1");
    const std::vector<std::string> lines = referee.AllOutput();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              "menrak-engine match: --timeout-turn: 49 ms is too short for Level 4 to answer on a "
              "busy machine: give 50 or more");
    EXPECT_EQ(referee.process().Stop(5000), "exit status 2");
}

// The game lines of a match, without the lines of moves and details.
std::vector<std::string> GameLines(const std::vector<std::string>& lines) {
    std::vector<std::string> games;
    for (const std::string& line : lines) {
        if (line.starts_with("game ")) games.push_back(line.substr(line.find(": ") + 2));
    }
    return games;
}

std::string Script(const std::string& log, const std::string& moves) {
    return Quoted(std::string("sh ") + MENRAK_BROKEN_ENGINE + " script " + log + " \"" + moves +
                  "\"");
}

std::vector<std::string> LinesOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Engines that play what they are told show how each board size and rule is judged.
TEST(Match, JudgesFivesOverlinesAndForbiddenMovesByTheRule) {
    // The first six stones of a row of six, the last placed in the middle.
    const std::string six = "0,0 1,0 2,0 4,0 5,0 3,0";
    const std::string apart = "0,14 2,14 4,14 6,14 8,14 10,14 12,14";
    struct Case {
        int size;
        int rule;
        std::string black, white;
        const char* ending;
    };
    const std::vector<Case> cases = {
        {15, 0, six, apart, "winner engine 1 (black); reason five; 11 moves"},
        // Six is no five: black plays on, and its next answer is garbage.
        {15, 1, six, apart, "winner engine 2 (white); reason illegal move; 12 moves"},
        {15, 4, six, apart, "winner engine 2 (white); reason forbidden move; 11 moves"},
        // White wins with six in renju, not in standard.
        {15, 4, apart, six, "winner engine 2 (white); reason five; 12 moves"},
        {15, 1, apart, six, "winner engine 1 (black); reason illegal move; 13 moves"},
        {5, 0, "0,0 1,0 2,0 3,0 4,0", "0,4 1,4 2,4 3,4",
         "winner engine 1 (black); reason five; 9 moves"},
        {5, 0, "0,0 5,0", "0,4", "winner engine 2 (white); reason illegal move; 2 moves"},
        {22, 1, "21,21 21,20 21,19 21,18 21,17", "0,0 0,1 0,2 0,3",
         "winner engine 1 (black); reason five; 9 moves"},
    };
    const std::string log = testing::TempDir() + "menrak_script_log";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " rule " + std::to_string(c.rule) + ": " + c.black);
        std::remove(log.c_str());
        const std::vector<std::string> lines =
            Match("--black " + Script(log, c.black) + " --white " + Script("/dev/null", c.white) +
                  " --size " + std::to_string(c.size) + " --rule " + std::to_string(c.rule));
        const std::vector<std::string> games = GameLines(lines);
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0], std::string("engine 1 black, engine 2 white; ") + c.ending);
        const std::vector<std::string> got = LinesOf(log);
        ASSERT_GE(got.size(), 4u);
        EXPECT_EQ(got[0], "START " + std::to_string(c.size));
        EXPECT_EQ(got[2], "INFO rule " + std::to_string(c.rule));
        EXPECT_EQ(got[3], "BEGIN");
    }
    std::remove(log.c_str());
}

// Each opening is played with both colours; the engine to move is given the stones with BOARD,
// and every game is written as SGF and as a list of moves.
TEST(Match, PlaysEachOpeningWithBothColoursAndRecordsTheGames) {
    const std::string dir = testing::TempDir() + "menrak_match_records";
    const std::string openings = testing::TempDir() + "menrak_openings";
    const std::string logs[2] = {testing::TempDir() + "menrak_log_1",
                                 testing::TempDir() + "menrak_log_2"};
    std::filesystem::remove_all(dir);
    for (const std::string& log : logs)
        std::remove(log.c_str());
    std::ofstream(openings) << "# two openings\n0,0, 1,0\n0,0, 1,1, -1,1\n";
    const std::vector<std::string> lines =
        Match("--black " + Script(logs[0], "0,0 1,0 2,0 3,0 4,0") + " --white " +
              Script(logs[1], "0,14 1,14 2,14 3,14") + " --size 15 --rule 4 --openings " +
              openings + " --record " + dir);
    EXPECT_EQ(GameLines(lines), (std::vector<std::string>{
                                    "engine 1 black, engine 2 white; winner engine 1 (black); "
                                    "reason five; 11 moves",
                                    "engine 2 black, engine 1 white; winner engine 1 (white); "
                                    "reason illegal move; 10 moves",
                                    "engine 1 black, engine 2 white; winner engine 1 (black); "
                                    "reason illegal move; 11 moves",
                                    "engine 2 black, engine 1 white; winner engine 1 (white); "
                                    "reason five; 12 moves",
                                }));
    EXPECT_TRUE(lines[0].starts_with("game 1 (opening 1): ")) << lines[0];
    EXPECT_EQ(lines.back(), "games=4 engine1=4 engine2=0 draws=0 errors=2");

    // Game 1: black, to move, gets the opening; white gets it with black's first move.
    const std::vector<std::string> black = LinesOf(logs[0]);
    const std::vector<std::string> white = LinesOf(logs[1]);
    const auto holds = [](const std::vector<std::string>& got,
                          const std::vector<std::string>& block) {
        return std::search(got.begin(), got.end(), block.begin(), block.end()) != got.end();
    };
    EXPECT_TRUE(holds(black, {"INFO rule 4", "BOARD", "7,7,1", "8,7,2", "DONE", "TURN 0,14"}));
    EXPECT_TRUE(holds(white, {"INFO rule 4", "BOARD", "7,7,2", "8,7,1", "0,0,2", "DONE"}));
    // Game 3: white is to move after the opening of three stones.
    EXPECT_TRUE(holds(white, {"BOARD", "7,7,2", "8,8,1", "6,8,2", "DONE"}));

    std::ifstream sgf(dir + "/game-1.sgf");
    std::stringstream text;
    text << sgf.rdbuf();
    EXPECT_TRUE(text.str().starts_with("(;GM[4]FF[4]CA[UTF-8]SZ[15]PB[engine 1: sh "))
        << text.str();
    EXPECT_NE(text.str().find("RE[B+]C[rule 4; opening of 2 moves; ended by five]"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find(";B[hh];W[ih];B[aa];W[ao];B[ba]"), std::string::npos) << text.str();
    const std::vector<std::string> list = LinesOf(dir + "/game-4.txt");
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(list[0], "7,7");
    EXPECT_EQ(list[3], "0,0");
    EXPECT_EQ(list[4], "0,14");
    EXPECT_EQ(list[11], "4,0");
    std::filesystem::remove_all(dir);
    std::remove(openings.c_str());
    for (const std::string& log : logs)
        std::remove(log.c_str());
}

}  // namespace
}  // namespace menrak
