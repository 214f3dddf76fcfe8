#include "forms/runtime.h"
#include "shell/molvek_demo.h"
#include "shell/options.h"
#include "shell/stand_mode.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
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
