#include "engine/clock_check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/board_text.h"
#include "engine/bench_positions.h"
#include "engine/child_process.h"
#include "engine/protocol_text.h"

namespace menrak {

namespace {

using Clock = std::chrono::steady_clock;

// The moves of each timed game: enough for middle games; most games end sooner with a five.
constexpr int kGameMoves = 100;

// A time control as a manager sets it: the INFO lines it sends, and the time by which it expects
// the answer.
struct TimeControl {
    const char* name;
    std::vector<std::string> info;
    long long limit_ms;
};

const std::vector<TimeControl>& TimeControls() {
    static const std::vector<TimeControl> controls = {
        {"timeout_turn 50", {"INFO timeout_turn 50"}, 50},
        {"timeout_turn 100", {"INFO timeout_turn 100"}, 100},
        {"timeout_turn 1000", {"INFO timeout_turn 1000"}, 1000},
        {"time_left 100", {"INFO timeout_turn 30000", "INFO time_left 100"}, 100},
        {"time_left 400", {"INFO timeout_turn 30000", "INFO time_left 400"}, 400},
        {"timeout_turn 0",
         {"INFO timeout_turn 0"},
         0},  // "as fast as you can": no limit of its own
    };
    return controls;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The BOARD block of a position, the side to move owning field 1.
std::vector<std::string> BoardBlock(const BenchPosition& position) {
    BoardGrid board;
    std::istringstream text(position.board);
    std::string error;
    ReadBoardText(text, board, error);
    std::vector<std::string> lines{"BOARD"};
    for (int x = 0; x < kPointsPerSide; ++x) {
        for (int y = 0; y < kPointsPerSide; ++y) {
            const int cell = board[x + kFirstPoint][y + kFirstPoint];
            if (cell == EMPTY) continue;
            lines.push_back(FormatPoint({x, y}) + (cell == position.side ? ",1" : ",2"));
        }
    }
    return lines;  // DONE is sent by the caller, which times it
}

// Starts the brain at level and sets up a game with the lines of setup; false on a fault.
// The next line that is not an analysis line ("MESSAGE ...", which Level 4 writes as its search
// deepens): what a manager takes for the answer.
LineReader::Result ReadAnswer(ChildProcess& brain, int timeout_ms) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        const int left = timeout_ms - static_cast<int>(MillisecondsSince(start));
        const LineReader::Result read = brain.ReadLine(std::max(left, 0));
        if (read.status != LineReader::Status::kLine || !read.line.starts_with("MESSAGE "))
            return read;
    }
}

bool StartBrain(ChildProcess& brain, const std::string& program, int level,
                const std::vector<std::string>& setup) {
    std::string error;
    if (!brain.Start({program, "--level", std::to_string(level), "--seed", "1"}, error)) {
        std::cerr << "menrak-engine bench: " << error << "\n";
        return false;
    }
    brain.WriteLine("START 19");
    const LineReader::Result ok = brain.ReadLine(10000);
    if (ok.status != LineReader::Status::kLine || ok.line != "OK") {
        std::cerr << "menrak-engine bench: the brain did not answer START\n";
        return false;
    }
    for (const std::string& line : setup)
        brain.WriteLine(line);
    return true;
}

std::string Format(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

}  // namespace

int RunClockCheck(int runs, int level) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    bool in_time = true;
    std::printf("%-12s %-18s %10s %10s %8s\n", "position", "limit", "answer ms", "limit ms",
                "move");
    double worst_over = -1e9;
    std::string worst_where;
    for (const BenchPosition& position : ClockPositions()) {
        const std::vector<std::string> block = BoardBlock(position);
        for (const TimeControl& control : TimeControls()) {
            double slowest = 0;
            std::string move;
            for (int run = 0; run < runs; ++run) {
                ChildProcess brain;
                std::vector<std::string> setup = control.info;
                setup.insert(setup.end(), block.begin(), block.end());
                if (!StartBrain(brain, program, level, setup)) return 1;
                const Clock::time_point sent = Clock::now();
                brain.WriteLine("DONE");
                const LineReader::Result answer = ReadAnswer(brain, 60000);
                const double ms = MillisecondsSince(sent);
                brain.WriteLine("END");
                brain.Stop(1000);
                const auto point = ParsePoint(answer.line);
                if (answer.status != LineReader::Status::kLine || !point || !IsOnBoard(*point)) {
                    std::cerr << "menrak-engine bench: " << position.name << ", " << control.name
                              << ": no move but '" << Excerpt(answer.line) << "'\n";
                    return 1;
                }
                slowest = std::max(slowest, ms);
                move = answer.line;
            }
            const bool has_limit = control.limit_ms > 0;
            std::printf(
                "%-12s %-18s %10s %10s %8s%s\n", position.name, control.name,
                Format(slowest).c_str(), has_limit ? std::to_string(control.limit_ms).c_str() : "-",
                move.c_str(),
                has_limit && slowest > control.limit_ms + kClockToleranceMs ? "  LATE" : "");
            if (!has_limit) continue;
            if (slowest > control.limit_ms + kClockToleranceMs) in_time = false;
            if (slowest - control.limit_ms > worst_over) {
                worst_over = slowest - control.limit_ms;
                worst_where = std::string(position.name) + ", " + control.name;
            }
        }
    }
    std::printf("worst answer: %s ms %s its limit (%s)\n", Format(std::abs(worst_over)).c_str(),
                worst_over > 0 ? "over" : "within", worst_where.c_str());

    // Whole games between two brains, every move timed as the manager sees it: the first moves
    // of a fresh program and the positions of play are covered too.
    for (const int limit_ms : {50, 100}) {
        double slowest = 0;
        int moves = 0;
        for (int game = 0; game < runs; ++game) {
            ChildProcess brains[2];
            const std::vector<std::string> setup = {"INFO timeout_turn " +
                                                    std::to_string(limit_ms)};
            for (ChildProcess& brain : brains) {
                if (!StartBrain(brain, program, level, setup)) return 1;
            }
            std::string command = "BEGIN";
            for (int move = 0; move < kGameMoves; ++move) {
                ChildProcess& brain = brains[move % 2];
                const Clock::time_point sent = Clock::now();
                brain.WriteLine(command);
                const LineReader::Result answer = ReadAnswer(brain, 60000);
                slowest = std::max(slowest, MillisecondsSince(sent));
                ++moves;
                if (answer.status != LineReader::Status::kLine || !ParsePoint(answer.line)) break;
                command = "TURN " + answer.line;
            }
            for (ChildProcess& brain : brains) {
                brain.WriteLine("END");
                brain.Stop(1000);
            }
        }
        std::printf("games at timeout_turn %d: %d moves, the slowest answer %s ms%s\n", limit_ms,
                    moves, Format(slowest).c_str(),
                    slowest > limit_ms + kClockToleranceMs ? "  LATE" : "");
        if (slowest > limit_ms + kClockToleranceMs) in_time = false;
    }

    // END while the brain thinks without a limit: the time from END to the end of its output.
    double slowest_exit = 0;
    int answered_first = 0;
    for (const BenchPosition& position : ClockPositions()) {
        for (int run = 0; run < runs; ++run) {
            ChildProcess brain;
            if (!StartBrain(brain, program, level, BoardBlock(position))) return 1;
            brain.WriteLine("DONE");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const Clock::time_point sent = Clock::now();
            brain.WriteLine("END");
            LineReader::Result read = ReadAnswer(brain, 10000);
            // An answer before END was read means the search had already ended.
            if (read.status == LineReader::Status::kLine) {
                ++answered_first;
                read = ReadAnswer(brain, 10000);
            }
            const double ms = MillisecondsSince(sent);
            const bool ended = read.status == LineReader::Status::kEnd;
            brain.Stop(0);
            slowest_exit = std::max(slowest_exit, ended ? ms : 1e9);
        }
    }
    std::printf("END 20 ms into a search: the program exits %s ms after it at worst",
                Format(slowest_exit).c_str());
    if (answered_first > 0) std::printf(" (%d searches had ended before END)", answered_first);
    std::printf("\n");
    if (slowest_exit > kEndLimitMs) in_time = false;
    return in_time ? 0 : 1;
}

}  // namespace menrak
