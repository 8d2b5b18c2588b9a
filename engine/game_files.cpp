/*
 * Turns a finished game's record into the text of its two files and leaves the writing to the
 * caller. The SGF is put together in one pass: the result is derived from how the game ended and
 * who won, free text is escaped before it enters a property, and the moves follow in alternating
 * colours.
 */
#include "engine/game_files.h"

#include "board/board.h"

namespace menrak {

namespace {

// Text inside an SGF property: ']' and '\' are escaped.
std::string SgfText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == ']' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string SgfResult(const GameRecord& record) {
    // Tested before the winner, so that a game without a start gives Void even when no winner is
    // set, which alone would read as a draw.
    if (record.end == GameEnd::kNoStart) return "Void";
    if (record.winner == 0) return "0";
    const std::string winner = record.winner == BLACK ? "B+" : "W+";
    if (record.end == GameEnd::kFive) return winner;
    return winner + (record.end == GameEnd::kTimeout ? "T" : "F");
}

}  // namespace

std::string GameAsSgf(const GameRecord& record, const RefereeSettings& settings,
                      const std::string& black, const std::string& white) {
    std::string comment = "rule " + std::to_string(static_cast<int>(settings.rule)) +
                          "; opening of " + std::to_string(record.opening_moves) +
                          " moves; ended by " + GameEndName(record.end);
    if (!record.detail.empty()) comment += ": " + record.detail;
    std::string sgf = "(;GM[4]FF[4]CA[UTF-8]SZ[" + std::to_string(settings.board_size) + "]PB[" +
                      SgfText(black) + "]PW[" + SgfText(white) + "]RE[" + SgfResult(record) +
                      "]C[" + SgfText(comment) + "]\n";
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const ProtocolPoint& move = record.moves[i];
        // Black has the even indexes, opening stones included. Column 3, row 0 becomes "da";
        // single lower-case letters are enough for boards of up to 26 lines.
        sgf += std::string(i % 2 == 0 ? ";B[" : ";W[") + static_cast<char>('a' + move.x) +
               static_cast<char>('a' + move.y) + "]";
    }
    return sgf + ")\n";
}

std::string GameAsMoveList(const GameRecord& record) {
    std::string list;
    for (const ProtocolPoint& move : record.moves)
        list += FormatPoint(move) + "\n";
    return list;
}

}  // namespace menrak
