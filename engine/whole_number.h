#pragma once

#include <optional>
#include <string_view>

namespace menrak {

// The one reading of a whole number in menrak-engine, for its options and its protocol alike:
// decimal digits, with '-' in front of a number below 0 and no leading zero ("0" itself aside),
// the way the number would be written. "-0", "+3", "007", " 3", "3.0", "0x3", "1e3" and the
// empty text are no numbers. What a number may be (its range, whether it may be negative) is the
// caller's to check; a number beyond kLargestWholeNumber either way reads as that limit with its
// sign, so that any range check refuses it.
inline constexpr long long kLargestWholeNumber = 1000000000000000000LL;
std::optional<long long> ParseWholeNumber(std::string_view text);

}  // namespace menrak
