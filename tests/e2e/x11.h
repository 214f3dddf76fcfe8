#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

// The pieces the end-to-end tests' X session (x_session.h) is made of: starting Xvfb, running a tool
// bounded, polling bounded, ending a process.

// True when something listens on display `number`'s local socket (its file, or the abstract name that
// libxcb tries first).
inline bool displayListens(int number) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

// Starts an X server (Xvfb, or Xorg) with `args` and returns its display's name (":N") once a client can
// connect, or an empty text. The server picks the display itself (-displayfd without a number): binding
// the display's socket is what claims it, so test programs started side by side never race for the same
// display, as they could when each probed a range for a free number first. It tells the number on stdout
// when it is ready. It keeps running, and keeps root window properties, when its last client leaves
// (-noreset).
inline QString startXServer(QProcess& server, const QString& exe, const QStringList& args) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        server.start(exe, args + QStringList{QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                             QStringLiteral("-noreset"), QStringLiteral("-displayfd"),
                                             QStringLiteral("1")});
        if (!server.waitForStarted(5000))
            return {};
        QElapsedTimer clock;
        clock.start();
        while (server.state() == QProcess::Running && clock.elapsed() < 10000 && !server.canReadLine())
            server.waitForReadyRead(200);
        bool isNumber = false;
        const int number = server.canReadLine() ? server.readLine().trimmed().toInt(&isNumber) : -1;
        if (isNumber && server.state() == QProcess::Running && displayListens(number))
            return QStringLiteral(":%1").arg(number);
        std::cerr << QFileInfo(exe).fileName().toStdString()
                  << " did not come up: " << server.readAllStandardError().toStdString() << "\n";
        server.kill();
        server.waitForFinished(5000);
    }
    return {};
}

// Xvfb with one screen of the given size.
inline QString startXvfb(QProcess& server, const QString& xvfb, QSize screen) {
    return startXServer(server, xvfb,
                        {QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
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

// Ends a process of the test's own: asked to terminate first, so that it can let go of what it holds, and
// killed when it has not ended within 5 s.
inline void endProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Processes whose environment names `home` as HOME: those a test started with a home of its own, and what
// they started in turn (a session bus and the services it activated).
inline QList<qint64> processesWithHome(const QString& home) {
    QList<qint64> found;
    const QByteArray mark = "HOME=" + home.toLocal8Bit();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (isPid && pid != QCoreApplication::applicationPid() && environ.open(QIODevice::ReadOnly) &&
            environ.readAll().split('\0').contains(mark))
            found << pid;
    }
    return found;
}
