#include "forms/runtime.h"
#include "forms/session_bus.h"
#include "script/checker.h"
#include "shell/molvek_demo.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    forms::holdOffSessionBusLaunch();
    if (argc == 2 && qstrcmp(argv[1], "--pruefen") == 0) {
        // No window: the check runs without a display.
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        return checker::checkScript(forms::programFolder(), out);
    }
    QApplication app(argc, argv);
    forms::settleSessionBus();
    return forms::run<MolvekDemo>(app);
}
