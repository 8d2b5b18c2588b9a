#include "engine/child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace menrak {
namespace {

TEST(ChildProcess, RunsOneProcessAtATime) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start("cat", error)) << error;
    EXPECT_FALSE(child.Start("cat", error));
    EXPECT_EQ(error, "the engine is already running");
    ASSERT_TRUE(child.WriteLine("echo"));
    EXPECT_EQ(child.ReadLine(10000).line, "echo");
    // cat ends when its input closes; the second Start left nothing behind to wait for.
    EXPECT_EQ(child.Stop(10000), "exit status 0");
    EXPECT_EQ(child.Stop(10000), "exit status 0");
    ASSERT_TRUE(child.Start("exit 3", error)) << error;
    EXPECT_EQ(child.Stop(10000), "exit status 3");
}

TEST(ChildProcess, StopKillsWhatDoesNotEnd) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start("trap '' TERM; while :; do sleep 1; done", error)) << error;
    EXPECT_EQ(child.Stop(0), "still running, so killed");
}

// A program started from its arguments sees them as they are: no shell reads them.
TEST(ChildProcess, RunsAProgramWithoutAShell) {
    ChildProcess child;
    std::string error;
    const std::string text = "it's $HOME; `touch /tmp/menrak_no_shell` | x \"y\"";
    ASSERT_TRUE(child.Start({"/bin/echo", text}, error)) << error;
    EXPECT_EQ(child.ReadLine(10000).line, text);
    EXPECT_EQ(child.Stop(10000), "exit status 0");
    EXPECT_FALSE(child.Start({"/nonexistent/engine", "--level", "1"}, error));
    EXPECT_EQ(error, "cannot run '/nonexistent/engine': No such file or directory");
    EXPECT_FALSE(child.running());
}

// A child that never reads its input cannot hold a writer up longer than it allows.
TEST(ChildProcess, AWriteWaitsNoLongerThanAllowed) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start("exec sleep 1000", error)) << error;
    // More than a pipe holds.
    const std::string line(1 << 20, 'x');
    EXPECT_EQ(child.Send(line, 50), ChildProcess::Sent::kTimeout);
    EXPECT_EQ(child.Send("END", 0), ChildProcess::Sent::kTimeout);
    EXPECT_EQ(child.Stop(0), "still running, so killed");
    // And one that has gone is told as such; the program ignores SIGPIPE, as menrak-engine does.
    std::signal(SIGPIPE, SIG_IGN);
    ASSERT_TRUE(child.Start("exit 0", error)) << error;
    child.ReadLine(10000);  // its end
    EXPECT_EQ(child.Send(line, 1000), ChildProcess::Sent::kClosed);
    child.Stop(10000);
}

}  // namespace
}  // namespace menrak
