/*
 * Reads a whole text as a signed decimal integer, building the magnitude in a wider type;
 * TextToInt turns a refusal by TryTextToInt into an exception.
 */
#include "net/text_to_int.h"

#include <limits>
#include <stdexcept>

namespace menrak {

bool TryTextToInt(const QString& text, int& value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) return false;
    // The magnitude of the most negative integer is one more than the largest positive one.
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        magnitude = magnitude * 10 + (c - u'0');
        // Checked after each digit, so even a very long text cannot overflow magnitude.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    // 2147483648 gets through the loop but is accepted only after a minus sign.
    if (!negative && magnitude > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int TextToInt(const QString& text) {
    int value = 0;
    if (!TryTextToInt(text, value)) {
        throw std::runtime_error("'" + text.toStdString() + "' is not a valid integer value");
    }
    return value;
}

}  // namespace menrak
