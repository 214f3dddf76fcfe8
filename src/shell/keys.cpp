#include "shell/keys.h"

#include "forms/errors.h"
#include "shell/molvek_demo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace keys {

forms::Integer playbackButton(int key) {
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_B:
    case Qt::Key_Period: // the clicker's "blank screen" key
        return 1;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_P:
    case Qt::Key_Up:
        return 2;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_N:
    case Qt::Key_Down:
        return 3;
    case Qt::Key_Plus:
        return 4;
    case Qt::Key_Minus:
        return 5;
    case Qt::Key_Escape:
        return 6;
    default:
        return 0;
    }
}

} // namespace keys

void startDemonstration(MolvekDemo& window) {
    window.Command1_Click(0);
    // A script that could not be read leaves no start prompt to press.
    if (window.Command2[1].visible())
        window.Command2_Click(1);
}

namespace {

// Stepping and pace keys repeat while held; pausing, cancelling and starting act once per press.
bool repeats(forms::Integer button) {
    return button >= 2 && button <= 5;
}

} // namespace

KeyControl::KeyControl(MolvekDemo& window) : m_window(window) {
    qApp->installEventFilter(this);
    m_window.Command1[0].widget()->setFocus(Qt::OtherFocusReason);
}

KeyControl::~KeyControl() {
    qApp->removeEventFilter(this);
}

bool KeyControl::showView() const {
    return m_window.Frame2.visible();
}

bool KeyControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous()) {
        if (watched == m_window.Frame2.widget())
            viewChanged();
        else if (type == QEvent::Show && watched == m_window.Command2[1].widget())
            m_window.Command2[1].widget()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (type != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window == m_window.window()) {
        forms::CommandButton::setFocusMarksShown(true);
        // A window that is not active (no window manager made it so) gets no focus events: its focus
        // mark moves when it is painted again after the key.
        if (!window->isActiveWindow())
            QTimer::singleShot(0, m_window.window(), [w = m_window.window()] { w->update(); });
        return mainWindowKey(key);
    }
    if (m_window.subs.isLoaded() && window == m_window.subs->window())
        return infoWindowKey(key);
    return false;
}

bool KeyControl::mainWindowKey(QKeyEvent* key) {
    const int k = key->key();
    if (k == Qt::Key_F11) {
        if (!key->isAutoRepeat())
            forms::dispatch([this] { m_window.fillScreen(!m_window.fullScreen()); });
        return true;
    }
    if (showView()) {
        if (const forms::Integer button = keys::playbackButton(k)) {
            // A hidden pace button ignores its key, as it cannot be clicked.
            if (m_window.Command5[button].visible() && (repeats(button) || !key->isAutoRepeat()))
                forms::dispatch([this, button] { m_window.Command5_Click(button); });
            return true;
        }
    } else if (k == Qt::Key_F5) {
        if (!key->isAutoRepeat())
            forms::dispatch([this] { startDemonstration(m_window); });
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
        auto* button = qobject_cast<QAbstractButton*>(m_window.window()->focusWidget());
        if (button && button->isVisible()) {
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
    }
    return false;
}

bool KeyControl::infoWindowKey(QKeyEvent* key) {
    const int k = key->key();
    if (k != Qt::Key_Escape && k != Qt::Key_Return && k != Qt::Key_Enter)
        return false;
    forms::dispatch([this] {
        if (m_window.subs.isLoaded())
            m_window.subs->Label6_Click();
    });
    return true;
}

void KeyControl::viewChanged() {
    // In the show view the show area covers "Ende": it must not take the focus there.
    const bool show = showView();
    m_window.Command1[8].widget()->setFocusPolicy(show ? Qt::NoFocus : Qt::StrongFocus);

    // The focus goes to the first control of the new view.
    if (!show) {
        m_window.Command1[0].widget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* focused = m_window.window()->focusWidget();
    if (focused && focused->isVisible() && focused->parentWidget() == m_window.Frame2.widget())
        return;
    for (forms::Integer i = 1; i <= 6; ++i) {
        if (m_window.Command5[i].visible()) {
            m_window.Command5[i].widget()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
