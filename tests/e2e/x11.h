#pragma once

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <functional>

// What the end-to-end tests share: a private X server and the tools they run on it.

// Starts Xvfb (the executable `xvfb`) with a screen of the given size on the first free display from
// `first` to `last`, and returns its name (":N") once it accepts clients, or an empty text. Xvfb tells its
// display number on stdout when it is ready.
inline QString startXvfb(QProcess& server, const QString& xvfb, QSize screen, int first, int last,
                         const QStringList& options = {}) {
    for (int n = first; n <= last; ++n) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
            QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        server.start(xvfb,
                     QStringList{QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")}
                         << options << QStringList{QStringLiteral("-displayfd"), QStringLiteral("1")});
        if (!server.waitForStarted(5000))
            continue;
        QElapsedTimer clock;
        clock.start();
        while (server.state() == QProcess::Running && clock.elapsed() < 10000 && !server.canReadLine())
            server.waitForReadyRead(200);
        if (server.state() == QProcess::Running && server.canReadLine())
            return QStringLiteral(":") + QString::fromLatin1(server.readLine().trimmed());
        server.kill();
        server.waitForFinished(5000);
    }
    return {};
}

// Runs a tool (on the display that `env` names) and waits for it; false when it fails or takes longer than
// 10 s.
inline bool runTool(const QProcessEnvironment& env, const QString& exe, const QStringList& args,
                    QByteArray* output = nullptr) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(exe, args);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished(5000);
        return false;
    }
    if (output)
        *output = tool.readAllStandardOutput();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Polls until `done` holds, for at most `boundMs` milliseconds, with a short pause between polls.
inline bool poll(const std::function<bool()>& done, int boundMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > boundMs)
            return false;
        QThread::msleep(30);
    }
    return true;
}
