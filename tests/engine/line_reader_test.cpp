#include "engine/line_reader.h"

#include <gtest/gtest.h>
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

TEST(LineReader, CutsALineWithoutEndIntoPieces) {
    Pipe pipe;
    LineReader reader(pipe.reader());
    const std::string garbage(LineReader::kMaxLineLength + 10, 'g');
    // Written by a second process: the pipe holds less than the whole text.
    const pid_t writer = fork();
    if (writer == 0) {
        const bool whole = write(pipe.writer(), garbage.data(), garbage.size()) ==
                           static_cast<ssize_t>(garbage.size());
        _exit(whole ? 0 : 1);
    }
    pipe.CloseWriter();
    const LineReader::Result first = reader.ReadLine(5000);
    EXPECT_EQ(first.line.size(), LineReader::kMaxLineLength);
    const LineReader::Result rest = reader.ReadLine(5000);
    EXPECT_EQ(rest.line.size(), 10u);
    EXPECT_EQ(reader.ReadLine(5000).status, LineReader::Status::kEnd);
    waitpid(writer, nullptr, 0);
}

TEST(LineReader, NextLineIsLooksOnlyAtTheNextCompleteLine) {
    Pipe pipe;
    LineReader reader(pipe.reader());
    pipe.Write("\n  end \r\nTURN 1,1\n");
    reader.Pump();
    EXPECT_TRUE(reader.NextLineIs("END"));
    EXPECT_EQ(reader.ReadLine(0).line, "  end ");
    EXPECT_FALSE(reader.NextLineIs("END"));
    pipe.Write("EN");
    reader.Pump();
    EXPECT_EQ(reader.ReadLine(0).line, "TURN 1,1");
    EXPECT_FALSE(reader.NextLineIs("END"));  // not complete yet
}

}  // namespace
}  // namespace menrak
