/*
 * Cuts, compares and checks pieces of protocol text. Trim and Split return views into the caller's
 * characters, which must outlive them, while Excerpt and FormatPoint build new strings. ParsePoint
 * rests on Split and ParseNumber and checks the form only; whether the point is on the board is a
 * separate question.
 */
#include "engine/protocol_text.h"

#include <cctype>

#include "board/board.h"
#include "engine/whole_number.h"

namespace menrak {

std::string_view Trim(std::string_view text) {
    const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because toupper is undefined for negative values other than EOF, which
        // a plain char may hold.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        // Without a separator at is npos and substr takes all that is left, so even an empty text
        // gives one piece, an empty one.
        pieces.push_back(Trim(text.substr(0, at)));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

std::string Excerpt(std::string_view text) {
    // Counts characters written, not bytes read: ten control bytes fill it. The "..." comes on
    // top, so a result may have 43.
    constexpr std::size_t kShown = 40;
    constexpr char kDigits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        char piece[4] = {c, 0, 0, 0};
        std::size_t length = 1;
        if (c == '\\') {
            piece[1] = '\\';
            length = 2;
        } else if (code < 0x20 || code >= 0x7f) {
            piece[0] = '\\';
            piece[1] = 'x';
            // The high half of the byte comes first: 0x1b gives '1', then 'b'.
            piece[2] = kDigits[code >> 4];
            piece[3] = kDigits[code & 15];
            length = 4;
        }
        // An escape is shown whole or not at all.
        if (shown.size() + length > kShown) return shown + "...";
        shown.append(piece, length);
    }
    return shown;
}

std::optional<int> ParseNumber(std::string_view text) {
    constexpr long long kLargest = 1000000;
    const std::optional<long long> value = ParseWholeNumber(text);
    // Checked before the cast to int; the bound also leaves callers room to add a board offset
    // without overflow.
    if (!value || *value < -kLargest || *value > kLargest) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<ProtocolPoint> ParsePoint(std::string_view text) {
    const std::vector<std::string_view> pieces = Split(text, ',');
    if (pieces.size() != 2) return std::nullopt;
    const auto x = ParseNumber(pieces[0]);
    const auto y = ParseNumber(pieces[1]);
    if (!x || !y) return std::nullopt;
    return ProtocolPoint{*x, *y};
}

// Measures against the fixed kPointsPerSide; ReadOpening and the referee, which are given a size,
// ask their board instead.
bool IsOnBoard(ProtocolPoint point) {
    return point.x >= 0 && point.x < kPointsPerSide && point.y >= 0 && point.y < kPointsPerSide;
}

std::string FormatPoint(ProtocolPoint point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

}  // namespace menrak
