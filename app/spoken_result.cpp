#include "app/spoken_result.h"

namespace {

const struct {
    const char* glyph;
    const char* words;
} kResults[] = {
    {"贏", "You won"},       {"輸", "You lost"},      {"和", "Draw"},
    {"黑棋贏", "Black won"}, {"白棋贏", "White won"},
};

}  // namespace

QString SpokenResult(const QString& result) {
    for (const auto& r : kResults) {
        if (result == QString::fromUtf8(r.glyph)) {
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(r.words), result);
        }
    }
    return result;
}
