#include "shell/stand_mode.h"

#include "forms/runtime.h"
#include "shell/keys.h"
#include "shell/molvek_demo.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <cstdio>

namespace {

// How long a message stays on an unattended stand before it closes itself, in milliseconds.
constexpr int kStandMessageMs = 15000;

// The operator's way out of the kiosk: Ctrl+Alt+End held this long, in milliseconds. No visitor presses
// three keys at once for two seconds by chance.
constexpr int kOperatorChordMs = 2000;
// A press that follows a release within this time is a repeat of a held key, in milliseconds (keys repeat
// every 25 to 50 ms once they repeat at all).
constexpr int kRepeatGapMs = 200;

bool isOperatorChord(const QKeyEvent* key) {
    return key->key() == Qt::Key_End && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ==
                                            (Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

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
    if (options.kiosk || options.autostartSeconds || options.ruheSeconds) {
        // Nobody may be there to press OK: a message goes to the standard error and shows without
        // blocking anything, and closes itself.
        forms::setMessageHandler([this](const QString& text) { showMessage(text); });
    }
    if (options.ruheSeconds) {
        m_idle.setSingleShot(true);
        m_idle.setInterval(*options.ruheSeconds * 1000);
        connect(&m_idle, &QTimer::timeout, this, [this] { idleReturn(); });
        m_idle.start();
    }
    if (options.kiosk) {
        // No way out for visitors: "Ende" ends nothing, the window manager cannot close the window, full
        // screen stays, and documents show inside the window, not in another program with menus and file
        // dialogs. The operator holds the chord, sends SIGTERM or ends the session.
        m_lockedIn = true;
        m_window.showDocumentsInside();
        forms::setEndHandler([] {});
        m_window.setCloseRefused(true);
        m_operatorChord.setSingleShot(true);
        m_operatorChord.setInterval(kOperatorChordMs);
        connect(&m_operatorChord, &QTimer::timeout, this, [this] {
            const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
            if (!m_chordReleased.isActive() && held.testFlags(Qt::ControlModifier | Qt::AltModifier))
                QCoreApplication::exit(0);
        });
        m_chordReleased.setSingleShot(true);
        m_chordReleased.setInterval(kRepeatGapMs);
        connect(&m_chordReleased, &QTimer::timeout, &m_operatorChord, &QTimer::stop);
        m_hidesPointer = true;
        m_pointer.setSingleShot(true);
        m_pointer.setInterval(kPointerHideMs);
        connect(&m_pointer, &QTimer::timeout, this, [this] { setPointerHidden(true); });
        m_pointer.start();
    }
    qApp->installEventFilter(this);
}

StandMode::~StandMode() {
    forms::setMessageHandler({});
    if (m_lockedIn) {
        forms::setEndHandler({});
        m_window.setCloseRefused(false);
    }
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
        if (m_lockedIn && lockedKey(static_cast<QKeyEvent*>(event)))
            return true;
        input(false);
        break;
    case QEvent::KeyRelease:
        // Held keys repeat as pairs of release and press; a release the X server sends with a repeat may
        // not be told apart from a real one: the chord ends only if no press follows shortly.
        if (m_operatorChord.isActive() && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_chordReleased.start();
        break;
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
    if (m_idle.interval() > 0)
        m_idle.start();
    if (motion && m_hidesPointer) {
        setPointerHidden(false);
        m_pointer.start();
    }
}

bool StandMode::lockedKey(const QKeyEvent* key) {
    if (isOperatorChord(key)) {
        m_chordReleased.stop();
        if (!m_operatorChord.isActive())
            m_operatorChord.start();
        return true;
    }
    // Full screen stays: F11 does not leave it.
    return key->key() == Qt::Key_F11;
}

void StandMode::idleReturn() {
    m_idle.start();
    m_window.closeDocument();
    show::ShowModel& show = m_window.showModel();
    if (show.running())
        show.playOn();
    else
        autostart();
}

void StandMode::autostart() {
    // On the menu only: a running show goes on, and a message waits for the viewer.
    if (m_window.showModel().running())
        return;
    m_window.closeDocument();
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

void StandMode::showMessage(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok,
                                m_window.window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    QTimer::singleShot(kStandMessageMs, box, &QWidget::close);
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
