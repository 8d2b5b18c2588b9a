#pragma once

#include <QString>

// The result text as a voice can say it: the words, then the glyph shown in brackets, "You won
// (贏)". An English voice cannot say the glyphs alone. A text with no words known is left as it
// is; an empty one stays empty.
QString SpokenResult(const QString& result);
