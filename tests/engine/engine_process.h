#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/child_process.h"

namespace menrak {

// Generous: the tests also run under the sanitizers, on a busy machine.
constexpr int kAnswerMs = 120000;

// menrak-engine run with the given arguments, talked to through its pipes.
class EngineProcess {
  public:
    explicit EngineProcess(const std::string& arguments) {
        std::string error;
        const bool started =
            process_.Start(std::string(MENRAK_ENGINE_PATH) + " " + arguments, error);
        EXPECT_TRUE(started) << error;
    }

    void Send(const std::string& line) { EXPECT_TRUE(process_.WriteLine(line)) << line; }

    std::string Answer() {
        LineReader::Result read = process_.ReadLine(kAnswerMs);
        EXPECT_EQ(read.status, LineReader::Status::kLine);
        return read.line;
    }

    std::string Ask(const std::string& line) {
        Send(line);
        return Answer();
    }

    // Every line written until the program closes its output.
    std::vector<std::string> AllOutput() {
        std::vector<std::string> lines;
        for (;;) {
            LineReader::Result read = process_.ReadLine(kAnswerMs);
            if (read.status != LineReader::Status::kLine) {
                EXPECT_EQ(read.status, LineReader::Status::kEnd);
                return lines;
            }
            lines.push_back(read.line);
        }
    }

    ChildProcess& process() { return process_; }

  private:
    ChildProcess process_;
};

}  // namespace menrak
