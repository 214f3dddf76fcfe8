#include "forms/runtime.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace forms {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

void exitEventLoop() {
    QCoreApplication::exit(0);
}

void messageBox(const QString& text) {
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationName(), text);
}

std::function<void()>& endHandler() {
    static std::function<void()> handler = exitEventLoop;
    return handler;
}

std::function<void(const QString&)>& messageHandler() {
    static std::function<void(const QString&)> handler = messageBox;
    return handler;
}

} // namespace

QString programFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString resolved = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    return resolved.isEmpty() ? QCoreApplication::applicationDirPath() : resolved;
}

void setProgramFolder(const QString& folder) {
    folderOverride() = folder;
}

void end() {
    endHandler()();
}

void setEndHandler(std::function<void()> handler) {
    endHandler() = handler ? std::move(handler) : exitEventLoop;
}

void msgBox(const QString& text) {
    messageHandler()(text);
}

void setMessageHandler(std::function<void(const QString&)> handler) {
    messageHandler() = handler ? std::move(handler) : messageBox;
}

} // namespace forms
