/*
 * Reads whole numbers strictly from command-line text and reports usage errors. Both parsers go
 * through ParseWhole and add their own limits on sign or range.
 */
#include "engine/options.h"

#include <charconv>
#include <iostream>

namespace menrak {

namespace {

template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    // Reached by an empty text and by a lone "+".
    if (first == last) return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number too large for T sets error; "12x" parses but leaves end before last.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::uint32_t> ParseUint32(const std::string& text) {
    if (!text.empty() && text[0] == '-') return std::nullopt;
    return ParseWhole<std::uint32_t>(text);
}

std::optional<int> ParseInt(const std::string& text, int low, int high) {
    // Read wider than int, so that 3000000000 is compared with the bounds before the cast.
    const auto value = ParseWhole<long long>(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<int>(*value);
}

int ReportUsageError(const std::string& program, const std::string& message) {
    std::cerr << program << ": " << message << "\n"
              << "Try '" << program << " --help'.\n";
    return 2;
}

}  // namespace menrak
