#include "engine/child_process.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(child.Stop(0), "killed by signal 9 (Killed)");
}

}  // namespace
}  // namespace menrak
