#include "forms/runtime.h"
#include "shell/molvek_demo.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return forms::run<MolvekDemo>(app);
}
