// The floor for starting a Qt 6 Widgets program and for its memory: an empty top-level window of the
// main window's client size, painted by Qt with nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1016, 729);
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return QApplication::exec();
}
