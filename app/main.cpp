// Start-up: the application object, its help file and title, the three windows, the event loop.
#include <exception>

#include "app/application.h"
#include "app/error_box.h"
#include "app/fonts.h"
#include "app/main_form.h"
#include "debug/debug_form.h"
// ---- connection: the connection dialog's header is included here ----

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    InstallFontSubstitutes();
    try {
        application.HelpFile = QStringLiteral("Tarvo.hlp");
        // The title names the program and captions its error box.
        QCoreApplication::setApplicationName(QStringLiteral("Menrak"));
        QCoreApplication::setApplicationVersion(QStringLiteral(MENRAK_VERSION));
        // The main window goes first: closing it ends the program, whatever else is open.
        TMainForm main_form;
        MainForm = &main_form;
        QObject::connect(&main_form, &TMainForm::Closed, &application, &QCoreApplication::quit);
        // ---- connection: the connection dialog (SockForm) is made here, hidden ----
        TDebugForm debug_form;
        DebugForm = &debug_form;
        main_form.show();
        TApplication::exec();
        DebugForm = nullptr;
        MainForm = nullptr;
    } catch (const std::exception& error) {
        DebugForm = nullptr;
        MainForm = nullptr;
        ShowErrorBox(error);
    }
    return 0;
}
