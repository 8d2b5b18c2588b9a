/*
 * Turns lines of text into lists of board points, giving up on the whole input at the first bad
 * line. ReadOpenings walks the lines and puts the line number before the message that ReadOpening
 * leaves in error. ReadOpening replays one line on a fresh board, so that each stone is judged
 * against those before it.
 */
#include "engine/openings.h"

namespace menrak {

namespace {

std::string NotPoints(std::string_view line) {
    std::string error = Excerpt(line);
    error.insert(0, 1, '\'');
    return error.append("' is not a list of x,y points");
}

// One line's stones, or an error.
std::optional<std::vector<ProtocolPoint>> ReadOpening(std::string_view line, int size, Rule rule,
                                                      std::string& error) {
    const std::vector<std::string_view> pieces = Split(line, ',');
    // Split gives an empty last piece after a trailing comma, so "0,0," makes three pieces and
    // fails here. An even count also keeps pieces[i + 1] in range below.
    if (pieces.size() % 2 != 0) {
        error = NotPoints(line);
        return std::nullopt;
    }
    PlainBoard board(size, size);
    std::vector<ProtocolPoint> stones;
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const std::optional<int> dx = ParseNumber(pieces[i]);
        const std::optional<int> dy = ParseNumber(pieces[i + 1]);
        if (!dx || !dy) {
            error = NotPoints(line);
            return std::nullopt;
        }
        const std::string named = std::to_string(*dx) + "," + std::to_string(*dy);
        // On a 15x15 board the centre is 7,7, so "-1,1" becomes 6,8. Messages keep the numbers as
        // the line has them, through named.
        const ProtocolPoint point{size / 2 + *dx, size / 2 + *dy};
        if (!board.Inside(point.x, point.y)) {
            error = "the stone " + named + " lies off the " + std::to_string(size) + "x" +
                    std::to_string(size) + " board";
            return std::nullopt;
        }
        if (board.at(point.x, point.y) != EMPTY) {
            error = "the stone " + named + " is on a taken point";
            return std::nullopt;
        }
        const int side = stones.size() % 2 == 0 ? BLACK : WHITE;
        // Judged while the point is still empty and set only afterwards, the same order as in the
        // referee's game.
        const MoveVerdict verdict = JudgeMove(board, rule, point.x, point.y, side);
        if (verdict != MoveVerdict::kNothing) {
            error = "the stone " + named +
                    (verdict == MoveVerdict::kWins ? " makes a five" : " is forbidden");
            return std::nullopt;
        }
        board.set(point.x, point.y, side);
        stones.push_back(point);
    }
    // A full board would leave the next side no empty point, and the referee looks for a draw only
    // after a move.
    if (stones.size() == static_cast<std::size_t>(size * size)) {
        error = "the opening fills the board";
        return std::nullopt;
    }
    return stones;
}

}  // namespace

std::optional<std::vector<std::vector<ProtocolPoint>>> ReadOpenings(std::istream& in, int size,
                                                                    Rule rule, std::string& error) {
    std::vector<std::vector<ProtocolPoint>> openings;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Skipped lines have been counted already, so number matches the place in the file. The
        // view points into line and holds only until the next getline.
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        const auto opening = ReadOpening(text, size, rule, error);
        if (!opening) {
            error = "line " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
        openings.push_back(*opening);
    }
    if (openings.empty()) {
        error = "no opening in the file";
        return std::nullopt;
    }
    return openings;
}

}  // namespace menrak
