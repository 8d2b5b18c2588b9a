#include "engine/line_reader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace menrak {
namespace {

// A pipe whose write end the test fills and whose read end a LineReader reads.
class Pipe {
  public:
    Pipe() { EXPECT_EQ(pipe(fds_), 0); }
    ~Pipe() {
        CloseWriter();
        close(fds_[0]);
    }
    int reader() const { return fds_[0]; }
    int writer() const { return fds_[1]; }
    void Write(const std::string& text) {
        ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWriter() {
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }

  private:
    int fds_[2] = {-1, -1};
};

std::vector<std::string> ReadAll(LineReader& reader) {
    std::vector<std::string> lines;
    for (;;) {
        LineReader::Result result = reader.ReadLine(1000);
        if (result.status != LineReader::Status::kLine) {
            EXPECT_EQ(result.status, LineReader::Status::kEnd);
            return lines;
        }
        lines.push_back(result.line);
    }
}

TEST(LineReader, AcceptsEveryLineEndAndSkipsEmptyLines) {
    Pipe pipe;
    pipe.Write("START 19\r\nBEGIN\rTURN 1,2\n\n\r\nABOUT\r");
    pipe.Write("\nlast without end");
    pipe.CloseWriter();
    LineReader reader(pipe.reader());
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"START 19", "BEGIN", "TURN 1,2", "ABOUT",
                                                         "last without end"}));
}

TEST(LineReader, TimesOutOnAPartLineAndFinishesItLater) {
    Pipe pipe;
    LineReader reader(pipe.reader());
    pipe.Write("TUR");
    EXPECT_EQ(reader.ReadLine(20).status, LineReader::Status::kTimeout);
    pipe.Write("N 3,4\n");
    const LineReader::Result result = reader.ReadLine(1000);
    EXPECT_EQ(result.status, LineReader::Status::kLine);
    EXPECT_EQ(result.line, "TURN 3,4");
}

// Writes text to the pipe from a second process, since the pipe holds less than all of it, and
// closes the pipe after it.
pid_t WriteAndClose(Pipe& pipe, const std::string& text) {
    const pid_t writer = fork();
    if (writer == 0) {
        const bool whole =
            write(pipe.writer(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(whole ? 0 : 1);
    }
    pipe.CloseWriter();
    return writer;
}

TEST(LineReader, DropsAnOverlongLineAsAWhole) {
    const std::string longest(LineReader::kMaxLineLength, 'a');
    const std::string garbage(16 * LineReader::kMaxLineLength + 10, 'g');
    // What is told of an over-long line: its beginning, enough to see its first word.
    const std::string a_head(LineReader::kKeptOfLongLine, 'a');
    const std::string g_head(LineReader::kKeptOfLongLine, 'g');
    struct Case {
        const char* name;
        std::string text;
        std::vector<LineReader::Status> statuses;
        std::vector<std::string> lines;
    };
    using S = LineReader::Status;
    const std::vector<Case> cases = {
        {"the longest line is whole",
         longest + "\nTURN 1,1\n",
         {S::kLine, S::kLine},
         {longest, "TURN 1,1"}},
        {"one longer is dropped up to its end",
         longest + "b\r\nTURN 1,1\n",
         {S::kTooLong, S::kLine},
         {a_head, "TURN 1,1"}},
        {"a long run is dropped once",
         "BEGIN\n" + garbage + "\nEND\n",
         {S::kLine, S::kTooLong, S::kLine},
         {"BEGIN", g_head, "END"}},
        {"and so is one at the end of the input", garbage, {S::kTooLong}, {g_head}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe pipe;
        LineReader reader(pipe.reader());
        const pid_t writer = WriteAndClose(pipe, c.text);
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            const LineReader::Result result = reader.ReadLine(5000);
            EXPECT_EQ(result.status, c.statuses[i]) << i;
            EXPECT_EQ(result.line, c.lines[i]) << i;
        }
        EXPECT_EQ(reader.ReadLine(5000).status, LineReader::Status::kEnd);
        waitpid(writer, nullptr, 0);
    }
}

TEST(LineReader, HasPendingLineLooksAtCompleteLinesOnly) {
    Pipe pipe;
    LineReader reader(pipe.reader());
    pipe.Write("\nINFO time_left 900\n  end \r\nTURN 1,1\n");
    reader.Pump();
    EXPECT_TRUE(reader.HasPendingLine("END"));
    EXPECT_EQ(reader.ReadLine(0).line, "INFO time_left 900");
    EXPECT_EQ(reader.ReadLine(0).line, "  end ");
    EXPECT_FALSE(reader.HasPendingLine("END"));
    pipe.Write("EN");
    reader.Pump();
    EXPECT_FALSE(reader.HasPendingLine("END"));  // not complete yet
    EXPECT_EQ(reader.ReadLine(0).line, "TURN 1,1");
}

// Bytes that make no line cannot stretch the wait, however fast they come: a writer of endless
// empty lines, or of an endless over-long line, still times out.
TEST(LineReader, AFloodWithoutLinesStillTimesOut) {
    for (const char* flood : {"\n", "\r\n", "x"}) {
        SCOPED_TRACE(flood);
        Pipe pipe;
        LineReader reader(pipe.reader());
        const pid_t writer = fork();
        if (writer == 0) {
            const std::string text = std::string(flood) + flood + flood + flood;
            while (write(pipe.writer(), text.data(), text.size()) > 0) {
            }
            _exit(0);
        }
        pipe.CloseWriter();
        LineReader::Status status = reader.ReadLine(50).status;
        // The endless line is told once, and then waited out like the rest.
        if (status == LineReader::Status::kTooLong) status = reader.ReadLine(50).status;
        EXPECT_EQ(status, LineReader::Status::kTimeout);
        EXPECT_EQ(reader.ReadLine(0).status, LineReader::Status::kTimeout);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
}

// What is held while the engine thinks stays bounded, however much the other side writes.
TEST(LineReader, PumpHoldsABoundedAmount) {
    Pipe pipe;
    LineReader reader(pipe.reader());
    const pid_t writer = WriteAndClose(pipe, std::string(8 * LineReader::kMaxBuffered, 'x') + "\n");
    for (int i = 0; i < 100; ++i) {
        reader.Pump();
        EXPECT_LE(reader.held(), LineReader::kMaxBuffered + 4096);
        usleep(200);
    }
    EXPECT_EQ(reader.ReadLine(5000).status, LineReader::Status::kTooLong);
    EXPECT_EQ(reader.ReadLine(5000).status, LineReader::Status::kEnd);
    waitpid(writer, nullptr, 0);
}

}  // namespace
}  // namespace menrak
