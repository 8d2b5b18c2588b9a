// menrak-engine demo prints the very game that the game's demo plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/command_line.h"
#include "game/game.h"
#include "tests/game/recording_view.h"

namespace menrak {
namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun RunDemoWith(std::vector<std::string> args) {
    args.insert(args.begin(), {"menrak-engine", "demo"});
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunEngine(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {status, out, err};
}

// What the demo prints, worked out from the game itself.
std::string ExpectedOutput(std::uint32_t seed, int depth) {
    RecordingView view;
    Game game(view);
    game.Start(seed);
    game.SetSearchDepth(depth);
    game.Demo();
    std::ostringstream out;
    for (const auto& stone : view.stones) {
        out << (stone.side == BLACK ? 'b' : 'w') << ' ' << stone.x - 4 << ',' << stone.y - 4
            << '\n';
    }
    const char* result = view.result == "白棋贏"   ? "white"
                         : view.result == "黑棋贏" ? "black"
                                                   : "draw";
    out << "result=" << result << " nodes=" << game.state().NodeCount << '\n';
    return out.str();
}

TEST(DemoCommand, PrintsEveryStoneAndTheResult) {
    const CommandRun run = RunDemoWith({"--seed", "8"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ExpectedOutput(8, 2));
    EXPECT_EQ(run.out.substr(0, 10), "b 10,10\nw ");
    EXPECT_NE(run.out.find("\nresult=black nodes="), std::string::npos);
}

TEST(DemoCommand, TakesTheDepth) {
    const CommandRun run = RunDemoWith({"--depth", "1", "--seed", "29"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ExpectedOutput(29, 1));
}

TEST(DemoCommand, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "-1"},
        {"--depth", "-1"},
        {"--depth", "6"},
        {"--depth", "2x"},
        {"--board", "f"},
        // Nothing would be searched: no game to print.
        {"--depth", "0"}};
    for (const auto& args : bad) {
        const CommandRun run = RunDemoWith(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("menrak-engine demo: "), std::string::npos);
    }
}

// Records what has been written each time the stream is flushed.
class FlushRecorder : public std::stringbuf {
  public:
    std::vector<std::string> flushed;

  protected:
    int sync() override {
        flushed.push_back(str());
        return 0;
    }
};

// Each stone goes out as it is played, not when the demo ends: a long demo shows how far it is.
TEST(DemoCommand, FlushesEveryStone) {
    FlushRecorder recorder;
    std::streambuf* saved = std::cout.rdbuf(&recorder);
    const char* argv[] = {"menrak-engine", "demo", "--depth", "1", "--seed", "29"};
    const int status = RunEngine(6, argv);
    std::cout.rdbuf(saved);
    EXPECT_EQ(status, 0);
    const std::string out = recorder.str();
    ASSERT_EQ(recorder.flushed.size(),
              static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')));
    std::size_t line_end = 0;
    for (const std::string& flushed : recorder.flushed) {
        line_end = out.find('\n', line_end) + 1;
        EXPECT_EQ(flushed, out.substr(0, line_end));
    }
}

TEST(DemoCommand, Help) {
    const CommandRun run = RunDemoWith({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: menrak-engine demo [OPTIONS]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--depth D"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace menrak
