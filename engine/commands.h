#pragma once

// The subcommands of menrak-engine. Each takes the arguments that follow its name and returns
// the program's exit status: 0 on success, 2 for a usage error.

namespace menrak {

int RunSearch(int argc, char** argv);
int RunDemo(int argc, char** argv);
int RunBench(int argc, char** argv);
int RunMatch(int argc, char** argv);
int RunBrain(int argc, char** argv);  // the Gomoku engine protocol on stdin/stdout

}  // namespace menrak
