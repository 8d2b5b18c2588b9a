// Start-up: the application object, its help file and title, the three windows, the event loop.
#include <exception>

#include "app/main_form.h"
#include "debug/debug_form.h"
#include "net/sock_form.h"
#include "ui/application.h"
#include "ui/error_box.h"
#include "ui/fonts.h"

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
        TSockForm sock_form(main_form.ClientSocket1, main_form.ServerSocket1, main_form.Label4,
                            main_form.Label5, &main_form);
        SockForm = &sock_form;
        TDebugForm debug_form;
        DebugForm = &debug_form;
        main_form.show();
        TApplication::exec();
        DebugForm = nullptr;
        SockForm = nullptr;
        MainForm = nullptr;
    } catch (const std::exception& error) {
        DebugForm = nullptr;
        SockForm = nullptr;
        MainForm = nullptr;
        ShowErrorBox(error);
    }
    return 0;
}
