#pragma once

#include <QString>

namespace menrak {

// The strict text-to-integer conversion of the port box: an optional sign and decimal digits,
// nothing else, within the range of a signed 32-bit integer. Any other text throws
// std::runtime_error with the message "'<text>' is not a valid integer value".
int TextToInt(const QString& text);

// The same conversion without the exception: false when the text is no such number.
bool TryTextToInt(const QString& text, int& value);

}  // namespace menrak
