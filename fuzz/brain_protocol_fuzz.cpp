// The protocol mode fed arbitrary bytes, read into lines by the program's own line reader. At
// every line it must hold that:
// - nothing is answered once END has come;
// - a command gets at most one answer (a block cut short by a command answers for itself too),
//   remarks (MESSAGE) aside, and every answer is one of the protocol's;
// - a refusal (ERROR, UNKNOWN) changes nothing;
// - a move is on an empty point of the position it answers, which has no five and is not full,
//   and the position afterwards is that position plus the move: for TURN the one before with the
//   opponent's stone, for BEGIN the empty board, for BOARD the stones the block sent (its blank
//   lines left out, as the engine leaves them out).

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/five.h"
#include "engine/brain_protocol.h"
#include "engine/line_reader.h"
#include "engine/protocol_text.h"
#include "fuzz/fuzz_check.h"

namespace {

using menrak::BrainProtocol;
using Stone = BrainProtocol::Stone;
using Position = BrainProtocol::Position;

std::string_view FirstWord(std::string_view line) {
    line = menrak::Trim(line);
    return line.substr(0, line.find_first_of(" \t"));
}

bool Is(std::string_view word, std::string_view name) {
    return menrak::EqualsIgnoringCase(word, name);
}

bool HasFiveOrIsFull(const Position& position) {
    menrak::BoardGrid board;
    bool full = true;
    for (int x = 0; x < menrak::kPointsPerSide; ++x) {
        for (int y = 0; y < menrak::kPointsPerSide; ++y) {
            const Stone stone = position[x][y];
            full = full && stone != Stone::kNone;
            if (stone != Stone::kNone) {
                board[x + menrak::kFirstPoint][y + menrak::kFirstPoint] =
                    stone == Stone::kOwn ? menrak::BLACK : menrak::WHITE;
            }
        }
    }
    return full || menrak::HasFive(board, menrak::BLACK) || menrak::HasFive(board, menrak::WHITE);
}

// The stones a BOARD block sent, from its lines "x,y,f"; none when a line is no such stone.
std::optional<Position> SentPosition(const std::vector<std::string>& lines) {
    Position sent{};
    for (const std::string& line : lines) {
        const std::vector<std::string_view> fields = menrak::Split(line, ',');
        if (fields.size() != 3) return std::nullopt;
        const auto x = menrak::ParseNumber(fields[0]);
        const auto y = menrak::ParseNumber(fields[1]);
        const auto f = menrak::ParseNumber(fields[2]);
        if (!x || !y || !f || !menrak::IsOnBoard({*x, *y}) || (*f != 1 && *f != 2)) {
            return std::nullopt;
        }
        if (sent[*x][*y] != Stone::kNone) return std::nullopt;
        sent[*x][*y] = *f == 1 ? Stone::kOwn : Stone::kOpponent;
    }
    return sent;
}

// An answer to SWAP2BOARD: SWAP, or the two or three stones proposed, apart by spaces, each a
// point on the board.
bool IsSwapProposal(std::string_view answer) {
    if (answer == "SWAP") return true;
    const std::vector<std::string_view> points = menrak::Split(answer, ' ');
    if (points.size() < 2 || points.size() > 3) return false;
    for (const std::string_view point : points) {
        const auto parsed = menrak::ParsePoint(point);
        if (!parsed || !menrak::IsOnBoard(*parsed)) return false;
    }
    return true;
}

// The input as a file the line reader reads as it reads a pipe.
int InputFile(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("input", 0);
    FUZZ_CHECK(fd >= 0);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = write(fd, data + written, size - written);
        FUZZ_CHECK(count > 0);
        written += static_cast<std::size_t>(count);
    }
    FUZZ_CHECK(lseek(fd, 0, SEEK_SET) == 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = InputFile(data, size);
    menrak::LineReader reader(fd);
    // Level 1: the protocol is the same at every level, and its searches are the quickest.
    BrainProtocol brain(2, 1);
    // The lines of the BOARD block being sent, while one is.
    std::optional<std::vector<std::string>> board_lines;
    // Whether the block being sent is SWAP2BOARD's, whose DONE may be answered with a proposal.
    bool swap2_block = false;
    for (;;) {
        const menrak::LineReader::Result read = reader.ReadLine(-1);
        if (read.status == menrak::LineReader::Status::kEnd ||
            read.status == menrak::LineReader::Status::kTimeout) {
            break;
        }
        const bool too_long = read.status == menrak::LineReader::Status::kTooLong;
        const Position before = brain.position();
        const bool finished = brain.finished();
        const bool block_open = brain.in_block();
        const bool in_swap2 = swap2_block;
        const std::vector<std::string> answers =
            too_long ? brain.HandleOverlongLine(read.line) : brain.Handle(read.line);
        const Position after = brain.position();
        if (finished) FUZZ_CHECK(answers.empty());

        int counted = 0;
        bool refused_only = true;
        std::optional<menrak::ProtocolPoint> move;
        for (const std::string& answer : answers) {
            const std::string_view word = FirstWord(answer);
            if (Is(word, "MESSAGE")) continue;
            ++counted;
            const auto point = menrak::ParsePoint(answer);
            const bool refusal = Is(word, "ERROR") || Is(word, "UNKNOWN");
            FUZZ_CHECK(point || refusal || answer == "OK" || answer.starts_with("name=") ||
                       (in_swap2 && IsSwapProposal(answer)));
            refused_only = refused_only && refusal;
            if (point) {
                FUZZ_CHECK(!move && menrak::IsOnBoard(*point));
                move = point;
            }
        }
        FUZZ_CHECK(counted <= (block_open ? 2 : 1));
        if (refused_only) FUZZ_CHECK(after == before);

        const std::string_view word = too_long ? std::string_view() : FirstWord(read.line);
        if (move) {
            FUZZ_CHECK(after[move->x][move->y] == Stone::kOwn);
            Position answered = after;
            answered[move->x][move->y] = Stone::kNone;
            FUZZ_CHECK(!HasFiveOrIsFull(answered));
            if (Is(word, "TURN")) {
                const auto turn = menrak::ParsePoint(menrak::Trim(read.line).substr(word.size()));
                FUZZ_CHECK(turn && menrak::IsOnBoard(*turn) &&
                           before[turn->x][turn->y] == Stone::kNone);
                Position expected = before;
                expected[turn->x][turn->y] = Stone::kOpponent;
                FUZZ_CHECK(answered == expected);
            } else if (Is(word, "BEGIN")) {
                FUZZ_CHECK(answered == Position{});
            } else if (in_swap2) {
                FUZZ_CHECK(Is(word, "DONE"));  // white's move on the stones of SWAP2BOARD
            } else {
                FUZZ_CHECK(Is(word, "DONE") && board_lines);
                const std::optional<Position> sent = SentPosition(*board_lines);
                FUZZ_CHECK(sent && answered == *sent);
            }
        }

        // The block of stones that the next DONE may answer. BOARD opens a new one, also when it
        // cuts another short.
        if (!brain.in_block()) {
            board_lines.reset();
            swap2_block = false;
        } else if (Is(word, "BOARD")) {
            board_lines.emplace();
            swap2_block = false;
        } else if (!block_open || Is(word, "SWAP2BOARD")) {
            board_lines.reset();  // an extension's block, or SWAP2BOARD's cutting another short
            swap2_block = Is(word, "SWAP2BOARD");
        } else if (board_lines && !too_long && !menrak::Trim(read.line).empty()) {
            // A blank line, or one of spaces alone, is passed over as everywhere else.
            board_lines->push_back(std::string(menrak::Trim(read.line)));
        }
    }
    close(fd);
    return 0;
}
