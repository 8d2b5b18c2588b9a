#include "board/board_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "support/test_boards.h"

namespace menrak {
namespace {

std::string EmptyRows(int rows) {
    std::string text;
    for (int i = 0; i < rows; ++i)
        text += std::string(19, '.') + "\n";
    return text;
}

bool Read(const std::string& text, BoardGrid& board, std::string& error) {
    std::istringstream in(text);
    return ReadBoardText(in, board, error);
}

TEST(BoardTextTest, WritesColumnsAcrossAndRowsDown) {
    BoardGrid board;
    board[kFirstPoint][kFirstPoint] = BLACK;     // top left
    board[kLastPoint][kFirstPoint + 1] = WHITE;  // right end of the second row
    board[kFirstPoint + 2][kLastPoint] = BLACK;  // third column of the bottom row
    std::string expected = EmptyRows(19);
    expected[0] = 'x';
    expected[20 + 18] = 'o';
    expected[18 * 20 + 2] = 'x';
    EXPECT_EQ(WriteBoardText(board), expected);
}

TEST(BoardTextTest, WhatIsWrittenReadsBackAsTheSameBoard) {
    std::mt19937 rng(5);
    for (const double density : {0.0, 0.1, 0.5, 1.0}) {
        const BoardGrid board = testing::RandomBoard(rng, density);
        BoardGrid read;
        std::string error;
        ASSERT_TRUE(Read(WriteBoardText(board), read, error)) << error;
        EXPECT_EQ(read, board) << density;
        EXPECT_TRUE(testing::MarginIsEmpty(read));
    }
}

TEST(BoardTextTest, AcceptsCrLfAndBlankLinesAtTheEnd) {
    std::string text;
    for (int i = 0; i < 19; ++i)
        text += std::string(19, i == 9 ? 'x' : '.') + "\r\n";
    for (const char* tail : {"", "\n", "\r\n\r\n"}) {
        BoardGrid board;
        std::string error;
        ASSERT_TRUE(Read(text + tail, board, error)) << error;
        EXPECT_EQ(board[kFirstPoint][kFirstPoint + 9], BLACK);
        EXPECT_EQ(board[kLastPoint][kFirstPoint + 9], BLACK);
        EXPECT_EQ(board[kFirstPoint][kFirstPoint + 8], EMPTY);
    }
}

// Gives '.' for ever, counting what is taken.
class EndlessDots : public std::streambuf {
  public:
    std::size_t taken = 0;

  protected:
    int_type underflow() override {
        std::fill(std::begin(chunk_), std::end(chunk_), '.');
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        taken += sizeof chunk_;
        return traits_type::to_int_type('.');
    }

  private:
    char chunk_[64];
};

TEST(BoardTextTest, AnEndlessInputIsReadNoFurtherThanABoardHolds) {
    EndlessDots dots;
    std::istream in(&dots);
    BoardGrid board;
    std::string error;
    EXPECT_FALSE(ReadBoardText(in, board, error));
    EXPECT_NE(error.find("goes on past"), std::string::npos) << error;
    EXPECT_LE(dots.taken, kMostBoardTextBytes + 64);
}

// Blank lines after the board are allowed as long as the whole stays within the limit.
TEST(BoardTextTest, BlankLinesFitWithinTheLimit) {
    const std::string rows = EmptyRows(19);
    BoardGrid board;
    std::string error;
    EXPECT_TRUE(Read(rows + std::string(kMostBoardTextBytes - rows.size(), '\n'), board, error))
        << error;
    EXPECT_FALSE(
        Read(rows + std::string(kMostBoardTextBytes - rows.size() + 1, '\n'), board, error));
}

// A refused text names the line and column of its first fault and leaves the board alone.
TEST(BoardTextTest, RefusedTextNamesLineAndColumn) {
    std::string bad_char = EmptyRows(19);
    bad_char[2 * 20 + 6] = 'X';  // line 3, column 7
    std::string control_byte = EmptyRows(19);
    control_byte[2 * 20 + 6] = '\x1b';
    std::string cr_only = EmptyRows(19);
    std::replace(cr_only.begin(), cr_only.end(), '\n', '\r');
    std::string one_cr = EmptyRows(19);
    one_cr[3 * 20 + 19] = '\r';  // the end of line 4
    std::string short_line = EmptyRows(19);
    short_line.erase(4 * 20 + 3, 1);  // line 5 has 18 characters
    struct Case {
        const char* name;
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {"bad_char", bad_char, "line 3, column 7: unexpected character 'X'"},
        {"control_byte", control_byte, "line 3, column 7: unexpected character byte 0x1b"},
        {"one_endless_line", std::string(100000, '.'), "goes on past 512 bytes"},
        {"board_and_more", EmptyRows(19) + std::string(1000, '\n'), "goes on past 512 bytes"},
        {"cr_only", cr_only, "line 1, column 20: a carriage return without a line feed"},
        {"one_cr", one_cr, "line 4, column 20: a carriage return without a line feed"},
        {"short_line", short_line, "line 5, column 19"},
        {"long_line", EmptyRows(18) + std::string(20, '.') + "\n", "line 19, column 20"},
        {"few_lines", EmptyRows(18), "line 19"},
        {"many_lines", EmptyRows(20), "line 20"},
        {"empty", "", "line 1"},
    };
    for (const Case& c : cases) {
        BoardGrid board;
        board[kFirstPoint][kFirstPoint] = WHITE;
        const BoardGrid before = board;
        std::string error;
        EXPECT_FALSE(Read(c.text, board, error)) << c.name;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(board, before) << c.name;
    }
}

}  // namespace
}  // namespace menrak
