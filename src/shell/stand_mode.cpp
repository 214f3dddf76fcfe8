#include "shell/stand_mode.h"

#include "forms/runtime.h"
#include "shell/keys.h"
#include "shell/molvek_demo.h"

#include <QApplication>
#include <QEvent>

StandMode::StandMode(MolvekDemo& window, const Options& options) : m_window(window) {
    if (options.vollbild)
        m_window.fillScreen(true);
    m_window.showModel().setEndless(options.endlos);
    // Back on the menu after a show, the wait for the autostart begins afresh.
    connect(&m_window.showModel(), &show::ShowModel::changed, this, [this] {
        const bool running = m_window.showModel().running();
        if (m_showRunning && !running && m_autostart.interval() > 0)
            m_autostart.start();
        m_showRunning = running;
    });

    if (options.autostartSeconds) {
        m_autostart.setSingleShot(true);
        m_autostart.setInterval(*options.autostartSeconds * 1000);
        connect(&m_autostart, &QTimer::timeout, this, [this] { autostart(); });
        m_autostart.start();
    }
    if (options.kiosk) {
        m_hidesPointer = true;
        m_pointer.setSingleShot(true);
        m_pointer.setInterval(kPointerHideMs);
        connect(&m_pointer, &QTimer::timeout, this, [this] { setPointerHidden(true); });
        m_pointer.start();
    }
    qApp->installEventFilter(this);
}

StandMode::~StandMode() {
    qApp->removeEventFilter(this);
    setPointerHidden(false);
}

bool StandMode::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::TabletMove:
        input(true);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        input(false);
        break;
    default:
        break;
    }
    return false;
}

void StandMode::input(bool motion) {
    if (m_autostart.isActive())
        m_autostart.start();
    if (motion && m_hidesPointer) {
        setPointerHidden(false);
        m_pointer.start();
    }
}

void StandMode::autostart() {
    // On the menu only: a running show goes on, and a message waits for the viewer.
    if (m_window.showModel().running())
        return;
    if (m_window.subs.isLoaded()) {
        // The info window is closed first; the start follows once its modal wait has ended.
        forms::dispatch([this] { m_window.subs->Label6_Click(); });
        QTimer::singleShot(0, this, [this] { autostart(); });
        return;
    }
    if (QApplication::activeModalWidget()) {
        m_autostart.start();
        return;
    }
    forms::dispatch([this] { startDemonstration(m_window); });
}

void StandMode::setPointerHidden(bool hidden) {
    if (hidden == m_pointerHidden)
        return;
    m_pointerHidden = hidden;
    if (hidden)
        QApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QApplication::restoreOverrideCursor();
}
