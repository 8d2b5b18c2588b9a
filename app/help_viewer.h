#pragma once

#include <QDialog>
#include <QString>
#include <QTextBrowser>

// Where the program looks for its help file: beside the program (the build tree), then in the
// data folder of an installed program. Returns the first that exists, or an empty text.
QString FindHelpFile(const QString& name);

// A small window that shows the help file at its contents topic. A help file that cannot be
// found or read is reported in the window itself.
class THelpViewer : public QDialog {
    Q_OBJECT

  public:
    explicit THelpViewer(QWidget* parent = nullptr);

    void ShowContents(const QString& help_file);

    QTextBrowser* Browser = nullptr;
};
