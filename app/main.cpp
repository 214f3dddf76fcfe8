#include "artwork/artwork.h"
#include "checker/checker.h"
#include "checker/new_demo.h"
#include "forms/runtime.h"
#include "forms/runtime_folder.h"
#include "forms/session_bus.h"
#include "shell/contact_sheet.h"
#include "shell/molvek_demo.h"
#include "shell/monitors.h"
#include "shell/options.h"
#include "shell/stand_mode.h"

#include <QApplication>
#include <QScreen>

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include <malloc.h>

namespace {

// How long the help waits for the display to name its monitors, in milliseconds.
constexpr int kMonitorQueryMs = 1000;

// The help (with the monitors of the display, where there is one), the version, or what was wrong with
// the command line.
int report(const ParsedOptions& parsed) {
    QString text = parsed.text;
    if (parsed.outcome == ParsedOptions::Outcome::Help) {
        if (const auto monitors = displayMonitors(kMonitorQueryMs); monitors && !monitors->empty())
            text += QStringLiteral("\nBildschirme (für --bildschirm):\n") + monitorLines(*monitors);
    }
    std::fputs(text.toLocal8Bit().constData(),
               parsed.outcome == ParsedOptions::Outcome::Error ? stderr : stdout);
    return parsed.exitStatus();
}

} // namespace

int main(int argc, char* argv[]) {
    // Slide pictures of a few megabytes are decoded on worker threads and freed on this one. In one heap
    // for all threads, their memory is used again from slide to slide instead of piling up in per-thread
    // heaps over a show; more than 8 MiB free at the heap's top goes back to the system. Mapping each
    // picture on its own would return it at once, but every new mapping is paid again in page faults:
    // that tripled the CPU time of preparing a 1024 x 768 slide (15 ms instead of 5 ms) for 1 to 2 MiB
    // less peak memory. Only what is larger than any slide picture (a huge picture in a format without
    // scaled decoding) still gets a mapping of its own.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);

    // The command line is read before any window system is asked for: the help, the version and a wrong
    // option need no display (a stand computer reached over SSH has none).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedOptions parsed = parseOptions(arguments);
    if (parsed.outcome != ParsedOptions::Outcome::Run)
        return report(parsed);
    // A new script is written into a folder that has none yet, needing no display.
    if (parsed.options.neu) {
        QCoreApplication app(argc, argv);
        // The standard output is flushed first, at the end of the block: what was done, then what stopped it.
        QTextStream err(stderr);
        QTextStream out(stdout);
        return checker::writeNewDemo(parsed.options.folder, parsed.options.umbenennen, out, err);
    }
    if (!parsed.options.folder.isEmpty()) {
        const CheckedFolder folder = checkFolder(parsed.options.folder);
        if (!folder.problem.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(arguments.first()).fileName()),
                         folder.problem.toLocal8Bit().constData());
            return 2;
        }
        forms::setProgramFolder(folder.path);
    }

    // Checking the script needs no display either, nor the desktop's bus or runtime folder: captions are
    // laid out with the fonts the window uses, off screen.
    if (parsed.options.pruefen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (parsed.options.contactSheet.isEmpty()) {
            QGuiApplication app(argc, argv);
            QTextStream out(stdout);
            return checker::checkScript(forms::programFolder(), out, parsed.options.checkScreen);
        }
        // The contact sheet plays the show through in a window drawn off screen, which asks nothing of the
        // desktop, not even its bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        QApplication app(argc, argv);
        return contactsheet::checkWithSheet(forms::programFolder(), parsed.options.checkScreen,
                                            parsed.options.contactSheet);
    }

    // The runtime folder first: the one the login would have set is also where the user's bus is found.
    forms::findRuntimeFolder();
    forms::holdOffSessionBusLaunch();
    QApplication app(argc, argv);
    forms::settleRuntimeFolder();
    forms::settleSessionBus();
    QScreen* screen = chosenScreen(parsed.options.monitor);
    if (!parsed.options.monitor.isEmpty() && !screen) {
        std::fprintf(
            stderr, "%s: %s", qPrintable(QFileInfo(arguments.first()).fileName()),
            unknownMonitorMessage(parsed.options.monitor, screenMonitors()).toLocal8Bit().constData());
        return 2;
    }
    forms::setStartScreen(screen);
    artwork::prefetch();
    return forms::run<MolvekDemo>(
        app, [&](MolvekDemo& window) { return std::make_unique<StandMode>(window, parsed.options); });
}
