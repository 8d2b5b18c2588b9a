#include "ui/fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(
        QStringLiteral("新細明體"),
        {QStringLiteral("AR PL UMing TW"), QStringLiteral("PMingLiU"),
         QStringLiteral("AR PL New Sung"), QStringLiteral("Noto Serif CJK TC")});
    for (const QString& face : {QStringLiteral("System"), QStringLiteral("MS Sans Serif")}) {
        QFont::insertSubstitutions(
            face, {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Sans Serif")});
    }
}
