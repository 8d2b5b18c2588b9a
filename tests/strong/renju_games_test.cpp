#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/rule.h"
#include "strong/forbidden_point.h"
#include "strong/position.h"

// Black's forbidden points on positions from renju games played out of this project, as another
// program judged them, reproduced by the fast check and by the literal rules of board/rule.h.

namespace menrak::strong {
namespace {

using Point = std::pair<int, int>;

// "x,y" on the 15 x 15 board.
bool ParsePoint(const std::string& text, Point& point) {
    std::istringstream in(text);
    char comma = 0;
    if (!(in >> point.first >> comma >> point.second) || comma != ',' || !in.eof()) return false;
    return point.first >= 0 && point.first < 15 && point.second >= 0 && point.second < 15;
}

// One recorded position: the first ply moves of a game, black to move, and black's forbidden
// points as recorded.
struct RecordedPosition {
    int line = 0;
    std::vector<Point> moves;
    std::set<Point> forbidden;
};

// Reads the file: "game <x,y>..." gives a game's moves, each following "<ply> | <x,y>... or
// none" a position of that game; '#' starts a comment line.
std::vector<RecordedPosition> ReadPositions(const std::string& path) {
    std::vector<RecordedPosition> positions;
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<Point> game;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream in(text);
        std::string word;
        in >> word;
        if (word == "game") {
            game.clear();
            Point point;
            while (in >> word) {
                EXPECT_TRUE(ParsePoint(word, point)) << "line " << line << ": " << word;
                game.push_back(point);
            }
            continue;
        }
        RecordedPosition position;
        position.line = line;
        const int ply = std::stoi(word);
        EXPECT_TRUE(ply % 2 == 0 && ply > 0 && ply < static_cast<int>(game.size()))
            << "line " << line << ": ply " << ply;
        position.moves.assign(game.begin(), game.begin() + ply);
        in >> word;
        EXPECT_EQ(word, "|") << "line " << line;
        while (in >> word) {
            Point point;
            if (word == "none") break;
            EXPECT_TRUE(ParsePoint(word, point)) << "line " << line << ": " << word;
            position.forbidden.insert(point);
        }
        positions.push_back(position);
    }
    return positions;
}

TEST(RenjuGamesTest, ForbiddenPointsMatchTheRecordedOnes) {
    const std::vector<RecordedPosition> positions = ReadPositions(MENRAK_RENJU_GAMES_FILE);
    int with_forbidden = 0;
    for (const RecordedPosition& recorded : positions) {
        const GameSetup setup{15, 15, Rule::kRenju};
        std::vector<Stone> stones;
        PlainBoard plain(15, 15);
        for (size_t i = 0; i < recorded.moves.size(); ++i) {
            const auto [x, y] = recorded.moves[i];
            const int side = i % 2 == 0 ? BLACK : WHITE;
            ASSERT_EQ(plain.at(x, y), EMPTY) << "line " << recorded.line << ": " << x << "," << y;
            stones.push_back({x, y, side});
            plain.set(x, y, side);
        }
        Position position(setup);
        position.Load(stones, BLACK);
        std::set<Point> fast;
        std::set<Point> literal;
        for (int x = 0; x < 15; ++x) {
            for (int y = 0; y < 15; ++y) {
                if (plain.at(x, y) != EMPTY) continue;
                if (IsForbidden(position, CellOf(x, y))) fast.insert({x, y});
                if (JudgeMove(plain, Rule::kRenju, x, y, BLACK) == MoveVerdict::kForbidden)
                    literal.insert({x, y});
            }
        }
        EXPECT_EQ(fast, recorded.forbidden) << "fast check, line " << recorded.line;
        EXPECT_EQ(literal, recorded.forbidden) << "literal rules, line " << recorded.line;
        with_forbidden += !recorded.forbidden.empty();
    }
    // The file is worth reading only if many positions hold a forbidden point.
    EXPECT_GE(positions.size(), 500u);
    EXPECT_GE(with_forbidden, 50);
}

}  // namespace
}  // namespace menrak::strong
