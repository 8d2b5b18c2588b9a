// menrak-engine match refereeing real engines: two of ours, and engines that misbehave.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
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
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "games=1 black=%d white=%d draws=%d errors=%d", &black,
                          &white, &draws, &errors),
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

TEST(Match, AnEngineThatMisbehavesLosesAndTheMatchGoesOn) {
    struct Case {
        const char* mode;
        const char* end;
        const char* detail;
        // Short only where the limit is waited out: our engine answers START and its opening
        // BEGIN without a search.
        const char* timeouts = "--timeout-turn 30000 --timeout-start 30000";
        int status = 0;  // 1 when the broken engine never started
    };
    const std::vector<Case> cases = {
        {"garbage", "illegal move", "answered 'my move is the middle one'"},
        {"taken", "illegal move", "played 10,10, which is taken"},
        {"offboard", "illegal move", "played 19,3, off the board"},
        {"crash", "crash", "closed its output"},
        {"longline", "illegal move", "answered a line longer than 65536 characters"},
        {"hang", "timeout", "gave no answer to", "--timeout-turn 250 --timeout-start 30000"},
        {"nostart", "timeout", "gave no answer to 'START 19'",
         "--timeout-turn 30000 --timeout-start 250", 1},
        // Floods that never read what they are sent end long before the limit.
        {"suggestions", "illegal move", "proposed 'SUGGEST 1,1' after PLAY"},
        {"remarks", "illegal move", "wrote more than 1000 remarks without answering"},
        {"blanks", "timeout", "gave no answer to", "--timeout-turn 250 --timeout-start 30000"},
    };
    const std::string pid_file = testing::TempDir() + "menrak_hang_pids";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::remove(pid_file.c_str());
        const std::string broken =
            std::string("sh ") + MENRAK_BROKEN_ENGINE + " " + c.mode + " " + pid_file;
        // The broken engine is engine 1: black in the first game and white in the second.
        const std::vector<std::string> lines =
            Match("--black " + Quoted(broken) + " --white " +
                      Quoted(kEngine + " --level 1 --seed 1") + " --games 2 --swap " + c.timeouts,
                  c.status);
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[6], "games=2 black=0 white=2 draws=0 errors=2");
        for (const int game : {0, 3}) {
            const std::string colour = game == 0 ? "black" : "white";
            EXPECT_NE(lines[game].find(std::string("winner engine 2 (") +
                                       (game == 0 ? "white" : "black") + "); reason " + c.end),
                      std::string::npos)
                << lines[game];
            EXPECT_TRUE(lines[game + 1].starts_with("  " + colour + " ")) << lines[game + 1];
            EXPECT_NE(lines[game + 1].find(c.detail), std::string::npos) << lines[game + 1];
        }
        if (std::string(c.mode) == "hang") {
            // Both games' hanging engines were killed, with what they had started.
            std::ifstream pids(pid_file);
            pid_t pid;
            int count = 0;
            while (pids >> pid) {
                EXPECT_TRUE(Gone(pid)) << "process " << pid << " was left running";
                ++count;
            }
            EXPECT_EQ(count, 4);
        }
    }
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
         "games=2 black=0 white=0 draws=0 errors=2",
         {"engine 1 (/nonexistent/a)", "engine 2 (/nonexistent/b)"}},
        {ours,
         "game 1: engine 1 black, engine 2 white; winner engine 2 (white); reason crash; 0 moves",
         "games=2 black=0 white=2 draws=0 errors=2",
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
          "--black '' --white y", "--black x --white y --timeout-turn 99999999999999999999"}) {
        SCOPED_TRACE(arguments);
        EngineProcess referee(std::string("match ") + arguments + " 2>/dev/null");
        EXPECT_TRUE(referee.AllOutput().empty());
        EXPECT_EQ(referee.process().Stop(5000), "exit status 2");
    }
}

}  // namespace
}  // namespace menrak
