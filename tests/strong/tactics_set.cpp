#include "tactics_set.h"

#include <fstream>
#include <sstream>

#include "board/board_text.h"

namespace menrak::strong::testing {

namespace {

bool ParsePoint(const std::string& text, std::pair<int, int>& point) {
    std::istringstream in(text);
    char comma = 0;
    int x = -1;
    int y = -1;
    if (!(in >> x >> comma >> y) || comma != ',' || !in.eof()) return false;
    if (x < 0 || x >= kPointsPerSide || y < 0 || y >= kPointsPerSide) return false;
    point = {x, y};
    return true;
}

}  // namespace

bool ParseTacticsLine(const std::string& line, TacticsPosition& position, std::string& error) {
    std::istringstream in(line);
    std::string side;
    position = TacticsPosition{};
    if (!(in >> position.name >> side >> position.kind)) {
        error = "expected <name> <side> <kind> <answer>...";
        return false;
    }
    if (side != "black" && side != "white") {
        error = "the side is black or white, not '" + side + "'";
        return false;
    }
    position.side = side == "black" ? BLACK : WHITE;
    const std::string& kind = position.kind;
    if (kind != "win" && kind != "defend" && kind != "five" && kind != "block") {
        error = "the kind is win, defend, five or block, not '" + kind + "'";
        return false;
    }
    std::string answer;
    while (in >> answer) {
        std::pair<int, int> point;
        if (!ParsePoint(answer, point)) {
            error = "'" + answer + "' is no point x,y on the board";
            return false;
        }
        position.answers.push_back(point);
    }
    if (position.answers.empty()) {
        error = "no answer given";
        return false;
    }
    return true;
}

bool LoadTactics(const std::string& dir, std::vector<TacticsPosition>& positions,
                 std::string& error) {
    const std::string list_path = dir + "/set.txt";
    std::ifstream list(list_path);
    if (!list) {
        error = "cannot read " + list_path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(list, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        const std::string where = list_path + ":" + std::to_string(number) + ": ";
        TacticsPosition position;
        if (!ParseTacticsLine(line, position, error)) {
            error = where + error;
            return false;
        }
        const std::string board_path = dir + "/" + position.name + ".txt";
        std::ifstream board_file(board_path, std::ios::binary);
        if (!board_file) {
            error = where + "cannot read " + board_path;
            return false;
        }
        if (!ReadBoardText(board_file, position.board, error)) {
            error = board_path + ": " + error;
            return false;
        }
        for (const auto& [x, y] : position.answers) {
            if (position.board[kFirstPoint + x][kFirstPoint + y] != EMPTY) {
                error = where + "the answer " + std::to_string(x) + "," + std::to_string(y) +
                        " is not an empty point";
                return false;
            }
        }
        positions.push_back(std::move(position));
    }
    return true;
}

}  // namespace menrak::strong::testing
