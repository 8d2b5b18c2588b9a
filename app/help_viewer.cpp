#include "app/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

QString FindHelpFile(const QString& name) {
    const QDir program_dir(QCoreApplication::applicationDirPath());
    const QStringList candidates = {
        program_dir.filePath(name),
        program_dir.filePath(QStringLiteral(MENRAK_RELATIVE_DATA_DIR "/") + name),
        QDir(QStringLiteral(MENRAK_INSTALL_DATA_DIR)).filePath(name),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
    }
    return {};
}

THelpViewer::THelpViewer(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Menrak Help"));
    resize(520, 480);
    Browser = new QTextBrowser(this);
    Browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
}

void THelpViewer::ShowContents(const QString& help_file) {
    const QString path = FindHelpFile(help_file);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        Browser->setPlainText(
            QStringLiteral("The help file \"%1\" cannot be found or read.").arg(help_file));
    } else {
        Browser->setSearchPaths({QFileInfo(path).absolutePath()});
        Browser->setHtml(QString::fromUtf8(file.readAll()));
        Browser->scrollToAnchor(QStringLiteral("contents"));
    }
    show();
    raise();
    activateWindow();
}
