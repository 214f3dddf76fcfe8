// An in-process micro-benchmark of a whole viewing session on a real display (the handlers are called
// directly, timed inside the program; the screen benchmark in screen/ drives the program from outside): time
// from the program's start to the first painted menu, the slowest step from one slide to the next through the
// bundled demonstration, and peak memory. Run by startup.sh under Xvfb; the first argument is the wall-clock
// time (ns since the epoch) taken just before the program was started.

#include "shell/molvek_demo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <cstdio>

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

QString peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("?");
}

// Notes the first time any widget has been painted: the window itself paints nothing where its opaque
// client area covers it, so it is watched at the application.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    const long long started = argc > 1 ? std::atoll(argv[1]) : nowNs();
    QApplication app(argc, argv);
    MolvekDemo window;
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    window.Form_Load();
    window.show();
    while (!firstPaint.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    app.removeEventFilter(&firstPaint);
    QCoreApplication::processEvents();
    std::printf("first painted menu:  %.1f ms after start\n", (nowNs() - started) / 1e6);
    std::printf("peak memory (menu):  %s\n", qPrintable(peakMemory()));

    std::printf("(in-process: handlers called directly and timed inside the program)\n");
    window.Command1_Click(0);
    window.Command2_Click(1);
    QCoreApplication::processEvents();
    QElapsedTimer step;
    qint64 slowest = 0, total = 0;
    const int slides = window.List2.listCount();
    for (int i = 1; i < slides; ++i) {
        step.start();
        window.Timer1_Timer();
        window.window()->repaint();
        const qint64 ns = step.nsecsElapsed();
        slowest = std::max(slowest, ns);
        total += ns;
    }
    if (slides > 1) {
        std::printf("slide steps:         %d, mean %.1f ms, slowest %.1f ms (decode, fit, caption, paint)\n",
                    slides - 1, total / 1e6 / (slides - 1), slowest / 1e6);
    }
    std::printf("peak memory (show):  %s\n", qPrintable(peakMemory()));
    return 0;
}
