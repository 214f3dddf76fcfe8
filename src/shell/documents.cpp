#include "shell/molvek_demo.h"

#include <QDesktopServices>
#include <QFileInfo>

void openWithDesktop(const QUrl& document) {
    QDesktopServices::openUrl(document);
}

void MolvekDemo::Command3_Click(Integer index) {
    QString name;
    if (index == 1)
        name = QStringLiteral("molvek.pdf");
    if (index == 2)
        name = QStringLiteral("tumo.pdf");
    // Only a document that lies in the program folder as a regular file is opened; anything else does
    // nothing, silently. The path reaches the opener as a file URL, never through a shell.
    const QFileInfo document(apppath + name);
    if (name.isEmpty() || !document.isFile())
        return;
    m_openDocument(QUrl::fromLocalFile(document.absoluteFilePath()));
}
