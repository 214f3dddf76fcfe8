#include "artwork/artwork.h"
#include "forms/runtime.h"
#include "forms/session_bus.h"
#include "script/checker.h"
#include "shell/molvek_demo.h"
#include "shell/options.h"
#include "shell/stand_mode.h"

#include <QApplication>

#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

namespace {

// The help, or what was wrong with the command line.
int report(const ParsedOptions& parsed) {
    std::fputs(parsed.text.toLocal8Bit().constData(),
               parsed.outcome == ParsedOptions::Outcome::Error ? stderr : stdout);
    return parsed.exitStatus();
}

} // namespace

int main(int argc, char* argv[]) {
    // Slide pictures of a few megabytes are decoded on worker threads and freed on this one. Mapped on
    // their own and kept out of per-thread heaps, their memory goes back to the system when a slide is
    // done with, instead of piling up over a show.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    mallopt(M_ARENA_MAX, 2);
    forms::holdOffSessionBusLaunch();

    // Checking the script needs no display: it runs before a window system is asked for.
    if (std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--pruefen") == 0; })) {
        QCoreApplication app(argc, argv);
        const ParsedOptions parsed = parseOptions(QCoreApplication::arguments());
        if (parsed.outcome != ParsedOptions::Outcome::Run)
            return report(parsed);
        QTextStream out(stdout);
        return checker::checkScript(forms::programFolder(), out);
    }

    QApplication app(argc, argv);
    forms::settleSessionBus();
    const ParsedOptions parsed = parseOptions(QApplication::arguments());
    if (parsed.outcome != ParsedOptions::Outcome::Run)
        return report(parsed);
    artwork::prefetch();
    return forms::run<MolvekDemo>(
        app, [&](MolvekDemo& window) { return std::make_unique<StandMode>(window, parsed.options); });
}
