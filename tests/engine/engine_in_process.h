#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/command_line.h"

namespace menrak::test {

// What a run of the engine's command line within the test process gave back.
struct EngineOutcome {
    int status;
    std::string out;
};

// Runs `menrak-engine args...` in this process and captures its standard output.
inline EngineOutcome RunEngineInProcess(std::vector<std::string> args) {
    args.insert(args.begin(), "menrak-engine");
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    std::ostringstream captured;
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    const int status = RunEngine(static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(saved);
    return {status, captured.str()};
}

}  // namespace menrak::test
