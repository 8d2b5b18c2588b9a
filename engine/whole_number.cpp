#include "engine/whole_number.h"

#include <algorithm>

namespace menrak {

std::optional<long long> ParseWholeNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    if (text.empty() || (text.front() == '0' && (text.size() > 1 || negative))) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value > kLargestWholeNumber / 10
                    ? kLargestWholeNumber
                    : std::min(kLargestWholeNumber, value * 10 + (c - '0'));
    }
    return negative ? -value : value;
}

}  // namespace menrak
