#include "forms/runtime.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdlib>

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

void showAndEnd(const QString& message) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), message);
    std::exit(EXIT_FAILURE);
}

ErrorReporter& reporter() {
    static ErrorReporter current = showAndEnd;
    return current;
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

void setErrorReporter(ErrorReporter newReporter) {
    reporter() = newReporter ? std::move(newReporter) : ErrorReporter(showAndEnd);
}

void reportUnhandled(const QString& message) {
    reporter()(message);
}

void dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& e) {
        reportUnhandled(QStringLiteral("Laufzeitfehler %1:\n\n%2").arg(e.number()).arg(e.message()));
    } catch (const std::exception& e) {
        reportUnhandled(QStringLiteral("Unerwarteter Fehler:\n\n%1").arg(QString::fromLocal8Bit(e.what())));
    }
}

} // namespace forms
