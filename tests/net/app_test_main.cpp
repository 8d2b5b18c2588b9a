// main() for tests of the main window's connection: the program's own application object, so
// that an error escaping a handler reaches the application's error box as in the program.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    InstallFontSubstitutes();
    QCoreApplication::setApplicationName(QStringLiteral("Menrak"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
