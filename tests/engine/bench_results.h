#pragma once

// The known results of the benchmark positions, read from their one source,
// bench/positions/results.txt: lines such as
//   demo_s1_k10 depth=2 move=12,11 score=100000507 nodes=537 evaluations=20244 draws=20319

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_text.h"

namespace menrak {

struct KnownResult {
    std::string position;  // the board file's name without ".txt"
    int depth = 0;
    std::string line;  // what `menrak-engine search` prints, from "move=" on
    int column = 0, row = 0, score = 0;
    long long nodes = 0, evaluations = 0, draws = 0;
};

inline const std::string kBenchDir = MENRAK_BENCH_DIR;

inline std::vector<KnownResult> KnownResults() {
    std::ifstream file(kBenchDir + "/results.txt");
    EXPECT_TRUE(file) << kBenchDir << "/results.txt";
    std::vector<KnownResult> results;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        KnownResult r;
        std::istringstream words(line);
        words >> r.position;
        std::getline(words >> std::ws, r.line);
        const int fields = std::sscanf(
            r.line.c_str(), "depth=%d move=%d,%d score=%d nodes=%lld evaluations=%lld draws=%lld",
            &r.depth, &r.column, &r.row, &r.score, &r.nodes, &r.evaluations, &r.draws);
        EXPECT_EQ(fields, 7) << line;
        r.line = r.line.substr(r.line.find("move="));
        results.push_back(r);
    }
    EXPECT_EQ(results.size(), 18u);
    return results;
}

inline BoardGrid BenchBoard(const std::string& position) {
    std::ifstream file(kBenchDir + "/" + position + ".txt");
    BoardGrid board;
    std::string error;
    EXPECT_TRUE(ReadBoardText(file, board, error)) << position << ": " << error;
    return board;
}

}  // namespace menrak
