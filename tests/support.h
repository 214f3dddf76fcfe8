#pragma once

#include "shell/molvek_demo.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

// A program folder of the test's own: a demo script and pictures of known size and colour.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return m_dir.path() + u'/'; }
    void writeScript(const QByteArray& bytes, const QString& name = QStringLiteral("molvek.dmo"));
    void writePicture(const QString& name, int width, int height, QColor color = Qt::red,
                      const char* format = "PNG");
    void writeFile(const QString& relativePath, const QByteArray& bytes);

private:
    QTemporaryDir m_dir;
};

// A script record on one line: picture, font size, bold flag, caption (quoted).
QByteArray record(const QString& picture, const QString& size, const QString& bold, const QString& caption);

// The main window, loaded from a program folder and shown offscreen, with message boxes, document
// requests and the program's end recorded instead of carried out.
class LoadedWindow {
public:
    explicit LoadedWindow(const ProgramFolder& folder);
    ~LoadedWindow();

    MolvekDemo& operator*() { return *m_window; }
    MolvekDemo* operator->() { return m_window.get(); }

    // Clicks a button as the viewer does.
    static void click(forms::CommandButton& button);
    QImage grab();

    QStringList messages;
    std::vector<QUrl> documents;
    int ends = 0;

private:
    std::unique_ptr<MolvekDemo> m_window;
};

// Runs the event loop until `condition` holds, polling, at most `timeoutMs` milliseconds; whether it held.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// What the window's backing store holds where the widget lies (what reached the screen), and what the
// widget draws by itself now.
QImage onScreen(QWidget* widget);
QImage drawn(QWidget* widget);

// The colour of a pixel of the window's client area, at a position in twips.
QColor pixelAt(const QImage& image, int leftTwips, int topTwips);
