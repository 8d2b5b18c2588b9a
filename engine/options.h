#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Strict number parsing for command-line values: the whole text must be a decimal number in
// range, with no sign where none is allowed, no spaces and nothing after it.

namespace menrak {

std::optional<std::uint32_t> ParseUint32(const std::string& text);
std::optional<int> ParseInt(const std::string& text, int low, int high);

// Tells on standard error what was wrong with the command line of program (e.g.
// "menrak-engine search") and where its help is; returns the exit status of a usage error, 2.
int ReportUsageError(const std::string& program, const std::string& message);

}  // namespace menrak
