#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small pieces of text handling shared by the brain and the referee: both speak the same
// line protocol, where a point is written "x,y" with 0-based numbers, column first.

namespace menrak {

// text without the spaces, tabs and line ends around it.
std::string_view Trim(std::string_view text);

// Whether a and b are equal, letters compared without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The pieces of text between the separators, each trimmed. "1,,2" gives three pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);

// text as it is shown in a message: at most 40 characters, "..." marking a cut, so that a
// message never echoes much of what it complains about. Only printable ASCII is shown as it is:
// a backslash is written "\\" and every other byte "\xHH" (NUL is "\x00", ESC "\x1b"), so that
// no control byte of the input reaches a terminal or a log.
std::string Excerpt(std::string_view text);

// A whole number as ParseWholeNumber reads it; none when the text is no such number or lies
// beyond a million either way.
std::optional<int> ParseNumber(std::string_view text);

// A point as the protocol writes it: 0-based column and row.
struct ProtocolPoint {
    int x;
    int y;
};

// "x,y" with two numbers; none when the text is not of that form. The point may still lie off
// the board.
std::optional<ProtocolPoint> ParsePoint(std::string_view text);

bool IsOnBoard(ProtocolPoint point);

std::string FormatPoint(ProtocolPoint point);

}  // namespace menrak
