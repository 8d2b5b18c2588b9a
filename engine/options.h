#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Strict number parsing for command-line values: the whole text must be a decimal number in
// range, with no sign where none is allowed, no spaces and nothing after it.

namespace menrak {

std::optional<std::uint32_t> ParseUint32(const std::string& text);
std::optional<int> ParseInt(const std::string& text, int low, int high);

}  // namespace menrak
