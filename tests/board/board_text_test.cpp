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

// Rows of width '.' each, ended by '\n'.
std::string Rows(int width, int height) {
    std::string text;
    for (int i = 0; i < height; ++i)
        text += std::string(static_cast<std::size_t>(width), '.') + "\n";
    return text;
}

bool ReadSized(const std::string& text, SizedBoard& board, std::string& error) {
    std::istringstream in(text);
    return ReadSizedBoardText(in, board, error);
}

// The size is the text's: each case puts a black stone at the bottom right and a white one at
// the top right, so a swapped column and row shows.
TEST(BoardTextTest, ASizedBoardTakesItsSizeFromTheText) {
    struct Case {
        int width;
        int height;
        const char* tail;  // after the rows
    };
    const Case cases[] = {{5, 5, ""},  {15, 15, ""},    {22, 22, "\n\n"},
                          {7, 12, ""}, {22, 5, "\r\n"}, {19, 19, ""}};
    for (const Case& c : cases) {
        std::string text = Rows(c.width, c.height) + c.tail;
        const std::size_t line = static_cast<std::size_t>(c.width) + 1;
        text[line * static_cast<std::size_t>(c.height - 1) + c.width - 1] = 'x';
        text[static_cast<std::size_t>(c.width - 1)] = 'o';
        SizedBoard board;
        std::string error;
        ASSERT_TRUE(ReadSized(text, board, error)) << c.width << "x" << c.height << ": " << error;
        EXPECT_EQ(board.width, c.width);
        EXPECT_EQ(board.height, c.height);
        EXPECT_EQ(board.At(c.width - 1, c.height - 1), BLACK);
        EXPECT_EQ(board.At(c.width - 1, 0), WHITE);
        EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), EMPTY),
                  c.width * c.height - 2);
    }
}

TEST(BoardTextTest, ASizedBoardOutsideFiveToTwentyTwoOrRaggedIsRefused) {
    std::string ragged = Rows(9, 9);
    ragged.erase(3 * 10 + 2, 1);  // line 4 has 8 characters
    std::string bad_char = Rows(6, 6);
    bad_char[7 + 2] = 'X';  // line 2, column 3
    struct Case {
        const char* name;
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {"four_lines", Rows(9, 4), "line 5, column 1: expected boards of 5 to 22 lines"},
        {"twenty_three_lines", Rows(9, 23), "line 23, column 1: expected boards of 5 to 22"},
        {"narrow", Rows(4, 9), "line 1, column 5: expected boards of 5 to 22"},
        {"wide", Rows(23, 9), "line 1, column 23: expected boards of 5 to 22"},
        {"ragged", ragged, "line 4, column 9: expected 9 characters as on line 1, found 8"},
        {"longer_line", Rows(9, 6) + std::string(10, '.') + "\n", "line 7, column 10"},
        {"bad_char", bad_char, "line 2, column 3: unexpected character 'X'"},
        {"too_long", Rows(22, 22) + std::string(200, '\n'), "goes on past 640 bytes"},
        {"empty", "", "line 1"},
    };
    for (const Case& c : cases) {
        SizedBoard board;
        std::string error;
        EXPECT_FALSE(ReadSized(c.text, board, error)) << c.name;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(board.width, 0) << c.name;
    }
}

}  // namespace
}  // namespace menrak
