/*
 * Implements the test helpers. ProgramFolder is a temporary folder that serves as the program
 * folder while it lives, with builders for script records and solid-colour pictures. LoadedWindow
 * wraps the main window and records messages, ends and document requests. The remaining functions
 * grab, poll and sample what is drawn.
 */
#include "support.h"

#include "forms/runtime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

ProgramFolder::ProgramFolder() {
    // movapics/ is created up front because the window's picture path points into it.
    QDir(m_dir.path()).mkpath(QStringLiteral("movapics"));
    forms::setProgramFolder(m_dir.path());
}

ProgramFolder::~ProgramFolder() {
    forms::setProgramFolder({});
}

void ProgramFolder::writeFile(const QString& relativePath, const QByteArray& bytes) {
    QFile file(path() + relativePath);
    // ASSERT_TRUE in a void function returns on failure, so nothing is written to a file that did
    // not open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relativePath.toStdString();
    file.write(bytes);
}

void ProgramFolder::writeScript(const QByteArray& bytes, const QString& name) {
    writeFile(name, bytes);
}

void ProgramFolder::writePicture(const QString& name, int width, int height, QColor color,
                                 const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path() + QStringLiteral("movapics/") + name, format)) << name.toStdString();
}

QByteArray record(const QString& picture, const QString& size, const QString& bold, const QString& caption) {
    // Example: record("a.jpg", "12", "1", "Hi") gives a.jpg,0,0,12,1,0,0,0,0,"Hi" followed by CR
    // LF, as UTF-8.
    return (picture + QStringLiteral(",0,0,") + size + u',' + bold + QStringLiteral(",0,0,0,0,\"") + caption +
            QStringLiteral("\"\r\n"))
        .toUtf8();
}

LoadedWindow::LoadedWindow(const ProgramFolder&) {
    // The handlers are installed before the window is built, so messages and ends raised during
    // Form_Load are recorded. They capture this, which is why the destructor clears them.
    forms::setMessageHandler([this](const QString& text) { messages << text; });
    forms::setEndHandler([this] { ++ends; });
    m_window = std::make_unique<MolvekDemo>();
    // Each slide's picture is on screen when the click that shows it returns, as a viewer sees it.
    m_window->pictures().setPatience(10000);
    m_window->setDocumentOpener([this](const QUrl& url) { documents.push_back(url); });
    m_window->Form_Load();
    m_window->show();
}

LoadedWindow::~LoadedWindow() {
    m_window.reset();
    // Unloaded windows are destroyed once the current event is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // The handlers are cleared only after the window and its posted deletions are gone, since
    // those could still report through handlers that point at this object.
    forms::setMessageHandler({});
    forms::setEndHandler({});
}

void LoadedWindow::click(forms::CommandButton& button) {
    QTest::mouseClick(button.widget(), Qt::LeftButton);
}

QImage LoadedWindow::grab() {
    return m_window->window()->grab().toImage();
}

QImage onScreen(QWidget* widget) {
    QWidget* top = widget->window();
    // The widget's rectangle in the top-level window's coordinates is the region grabWindow reads.
    // The grab is converted to RGB32 so it compares in the same format as drawn().
    const QRect r(widget->mapTo(top, QPoint()), widget->size());
    return top->screen()
        ->grabWindow(top->winId(), r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage drawn(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds returns at once.
    // qWait processes events between the 10 ms polls.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

QColor pixelAt(const QImage& image, int leftTwips, int topTwips) {
    // Integer division truncates, so 6010 twips is pixel 400.
    return image.pixelColor(leftTwips / 15, topTwips / 15);
}
