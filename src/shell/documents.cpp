#include "shell/documents.h"

#include "forms/runtime.h"
#include "shell/molvek_demo.h"
#include "shell/page_source.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString cannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("Das Dokument kann nicht geöffnet werden:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString documentMissingMessage(const QString& path) {
    return cannotOpen(path, QFileInfo::exists(path) ? QStringLiteral("Es ist keine normale Datei.")
                                                    : QStringLiteral("Die Datei ist nicht vorhanden."));
}

QString documentNotOpenedMessage(const QString& path) {
    return cannotOpen(path, QStringLiteral("Es fand sich kein Programm, das PDF-Dokumente anzeigt."));
}

QString documentUnreadableMessage(const QString& path) {
    return cannotOpen(path, QStringLiteral("Es ist kein lesbares PDF-Dokument."));
}

QString documentViewerMissingMessage(const QString& path) {
    return cannotOpen(path, QStringLiteral("Die Anzeige für PDF-Dokumente (%1) fehlt beim Programm.")
                                .arg(QString::fromLatin1(kPageModule)));
}

void launchDocument(const QUrl& document, const std::function<void(bool opened)>& outcome) {
    // QDesktopServices starts xdg-open detached and learns nothing of a desktop with no viewer for the
    // document; xdg-open says so in its exit status only.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        outcome(QDesktopServices::openUrl(document));
        return;
    }
    // xdg-open may run until the viewer is closed. The process has no parent, so that a viewer still open
    // when the program ends is not ended with it.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromUtf8(document.toEncoded())});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, outcome](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         outcome(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, outcome](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         outcome(false);
                     });
    process->start();
}

void openWithDesktop(const QUrl& document) {
    launchDocument(document, [path = document.toLocalFile()](bool opened) {
        if (!opened)
            forms::msgBox(documentNotOpenedMessage(path));
    });
}

void MolvekDemo::Command3_Click(Integer index) {
    QString name;
    if (index == 1)
        name = QStringLiteral("molvek.pdf");
    if (index == 2)
        name = QStringLiteral("tumo.pdf");
    if (name.isEmpty())
        return;
    // Only a document that lies in the program folder as a regular file is opened. The path reaches the
    // opener as a file URL, never through a shell.
    const QFileInfo document(apppath + name);
    if (!document.isFile()) {
        forms::msgBox(documentMissingMessage(document.absoluteFilePath()));
        return;
    }
    m_openDocument(QUrl::fromLocalFile(document.absoluteFilePath()));
}

void MolvekDemo::showDocumentsInside() {
    m_openDocument = [this](const QUrl& document) {
        if (!m_documentView) {
            m_documentView = new DocumentView(window());
            QObject::connect(m_documentView, &DocumentView::failed, m_documentView,
                             [](const QString& message) { forms::msgBox(message); });
        }
        m_documentView->open(document.toLocalFile());
    };
}

DocumentView* MolvekDemo::documentShown() const {
    return m_documentView && m_documentView->shown() ? m_documentView.data() : nullptr;
}

void MolvekDemo::closeDocument() {
    if (m_documentView)
        m_documentView->leave();
}
