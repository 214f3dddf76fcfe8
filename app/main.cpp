#include "forms/runtime.h"
#include "shell/molvek_demo.h"
#include "shell/options.h"
#include "shell/stand_mode.h"

#include <QApplication>

#include <cstdio>

#include <malloc.h>

int main(int argc, char* argv[]) {
    // Slide pictures of a few megabytes are decoded on worker threads and freed on this one. Mapped on
    // their own and kept out of per-thread heaps, their memory goes back to the system when a slide is
    // done with, instead of piling up over a show.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    mallopt(M_ARENA_MAX, 2);
    QApplication app(argc, argv);
    const ParsedOptions parsed = parseOptions(QApplication::arguments());
    if (parsed.outcome != ParsedOptions::Outcome::Run) {
        std::fputs(parsed.text.toLocal8Bit().constData(),
                   parsed.outcome == ParsedOptions::Outcome::Error ? stderr : stdout);
        return parsed.exitStatus();
    }
    return forms::run<MolvekDemo>(
        app, [&](MolvekDemo& window) { return std::make_unique<StandMode>(window, parsed.options); });
}
