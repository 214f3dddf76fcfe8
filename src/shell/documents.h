#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens a document with the desktop's default application, without waiting and without a shell.
using DocumentOpener = std::function<void(const QUrl& document)>;

// The program's opener: hands the document to the desktop and tells the viewer in a message box when no
// application takes it.
void openWithDesktop(const QUrl& document);

// Hands the document to the desktop and reports once, later, on the GUI thread, whether an application took
// it. With `xdg-open` on the PATH its exit status tells (it may run as long as the viewer stays open);
// without it QDesktopServices opens the document and its result tells.
void launchDocument(const QUrl& document, const std::function<void(bool opened)>& outcome);

// The messages of the document buttons, naming the document's path.
QString documentMissingMessage(const QString& path);
QString documentNotOpenedMessage(const QString& path);
QString documentUnreadableMessage(const QString& path);
QString documentViewerMissingMessage(const QString& path);
