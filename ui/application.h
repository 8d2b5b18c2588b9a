#pragma once

#include <QApplication>
#include <QString>

// The application object. An error that escapes an event handler ends here and is shown in the
// application's error box; the program then goes on with the next event. (Handlers that are
// expected to fail catch their errors themselves, see CatchToErrorBox.)
class TApplication : public QApplication {
    Q_OBJECT

  public:
    TApplication(int& argc, char** argv);

    // The name of the help file that Help > Contents opens.
    QString HelpFile;

    bool notify(QObject* receiver, QEvent* event) override;
};
