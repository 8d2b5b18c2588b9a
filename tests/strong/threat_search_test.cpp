#include "strong/threat_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "strong/position.h"
#include "strong_test_boards.h"

namespace menrak::strong {
namespace {

int Cell(int x, int y) {
    return CellOf(x, y);
}

struct Searcher {
    Position position;
    SearchBudget budget{SearchBudget::kNoLimit, std::nullopt, nullptr};
    ThreatSearch threats{position, budget};

    Searcher(const BoardGrid& board, int side) { position.Load(board, side); }
};

// Black: a closed four and an open three meet at (9, 9).
const std::vector<std::string> kFourThree = {
    "ooxxx.",  // row 9 from column 4: (6..8, 9) black, closed by white at (5, 9)
    "......",
    ".....x",
    ".....x",
};

TEST(ThreatSearchTest, FindsTheFourThreeAsAWinByFours) {
    Searcher s(testing::Drawn(4, 9, kFourThree), BLACK);
    EXPECT_EQ(s.threats.FindVcf(20, 100000), Cell(9, 9));
    // Two fours are needed: the four-three's four, then the open four.
    EXPECT_EQ(s.threats.FindVcf(1, 100000), -1);
    EXPECT_EQ(s.threats.FindVcf(2, 100000), Cell(9, 9));
}

TEST(ThreatSearchTest, AFourOfTheOpponentComesFirst) {
    // White's closed four on row 3 must be blocked at (7, 3), which makes no four for black: the
    // four-three is out of reach.
    BoardGrid board = testing::Drawn(4, 9, kFourThree);
    testing::Draw(board, 2, 3, {"xoooo."});
    Searcher s(board, BLACK);
    EXPECT_EQ(s.threats.FindVcf(20, 100000), -1);
    EXPECT_EQ(s.threats.FindVct(6, 100000), -1);
}

TEST(ThreatSearchTest, FindsADoubleThreeOnlyWithThrees) {
    const BoardGrid board = testing::Drawn(7, 9,
                                           {
                                               "xx..",  // (7, 9) and (8, 9)
                                               "..x.",  // (9, 10)
                                               "..x.",  // (9, 11)
                                           });
    Searcher s(board, BLACK);
    EXPECT_EQ(s.threats.FindVcf(20, 100000), -1);
    EXPECT_EQ(s.threats.FindVct(4, 200000), Cell(9, 9));
}

TEST(ThreatSearchTest, AnOpenThreeIsAnsweredAtItsFourPoints) {
    Position position;
    position.Load(testing::Drawn(8, 9, {"xx"}), BLACK);
    position.Play(Cell(10, 9));
    SearchBudget budget(SearchBudget::kNoLimit, std::nullopt, nullptr);
    ThreatSearch threats(position, budget);
    std::vector<int> answers;
    threats.ThreeAnswers(Cell(10, 9), answers);
    std::vector<int> expected = {Cell(6, 9), Cell(7, 9), Cell(11, 9), Cell(12, 9)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answers, expected);
}

TEST(ThreatSearchTest, NodeCapIsKept) {
    Searcher s(testing::Drawn(7, 9, {"xx..", "..x.", "..x."}), BLACK);
    s.threats.FindVct(6, 50);
    EXPECT_LE(s.budget.nodes(), 51);
}

}  // namespace
}  // namespace menrak::strong
