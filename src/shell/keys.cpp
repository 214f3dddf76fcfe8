#include "shell/keys.h"

#include "forms/runtime.h"
#include "shell/molvek_demo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace keys {

namespace {

using show::Action;
using enum Where;
using enum WindowAction;

// The playback keys are those a presentation clicker sends, and their keyboard companions. Stepping and
// pace repeat while held; pausing, cancelling and starting act once per press.
const Binding kTable[] = {
    {Qt::Key_Space, Show, Action::Pause},
    {Qt::Key_B, Show, Action::Pause},
    {Qt::Key_Period, Show, Action::Pause}, // the clicker's "blank screen" key
    {Qt::Key_Left, Show, Action::Back, true},
    {Qt::Key_PageUp, Show, Action::Back, true},
    {Qt::Key_P, Show, Action::Back, true},
    {Qt::Key_Up, Show, Action::Back, true},
    {Qt::Key_Right, Show, Action::Forward, true},
    {Qt::Key_PageDown, Show, Action::Forward, true},
    {Qt::Key_N, Show, Action::Forward, true},
    {Qt::Key_Down, Show, Action::Forward, true},
    {Qt::Key_Plus, Show, Action::Faster, true},
    {Qt::Key_Minus, Show, Action::Slower, true},
    {Qt::Key_Escape, Show, Action::Cancel},
    {Qt::Key_F5, Menu, Start},
    {Qt::Key_PageDown, Document, NextPage, true},
    {Qt::Key_Right, Document, NextPage, true},
    {Qt::Key_Down, Document, NextPage, true},
    {Qt::Key_N, Document, NextPage, true},
    {Qt::Key_PageUp, Document, PreviousPage, true},
    {Qt::Key_Left, Document, PreviousPage, true},
    {Qt::Key_Up, Document, PreviousPage, true},
    {Qt::Key_P, Document, PreviousPage, true},
    {Qt::Key_Home, Document, FirstPage},
    {Qt::Key_End, Document, LastPage},
    {Qt::Key_Escape, Document, CloseDocument},
    {Qt::Key_F11, MainWindow, FullScreen},
    {Qt::Key_Return, MainWindow, PressFocused},
    {Qt::Key_Enter, MainWindow, PressFocused},
    {Qt::Key_Space, MainWindow, PressFocused},
    {Qt::Key_Escape, InfoWindow, CloseInfo},
    {Qt::Key_Return, InfoWindow, CloseInfo},
    {Qt::Key_Enter, InfoWindow, CloseInfo},
};

bool applies(Where row, Where place) {
    return row == place || (row == MainWindow && (place == Show || place == Menu || place == Document));
}

} // namespace

std::span<const Binding> table() {
    return kTable;
}

const Binding* bindingFor(int key, Where where) {
    for (const Binding& b : kTable) {
        if (b.key == key && applies(b.where, where))
            return &b;
    }
    return nullptr;
}

} // namespace keys

void startDemonstration(MolvekDemo& window) {
    window.Command1_Click(0);
    // A script that could not be read leaves no start prompt to press.
    if (window.Command2[1].visible())
        window.Command2_Click(1);
}

KeyControl::KeyControl(MolvekDemo& window) : m_window(window) {
    qApp->installEventFilter(this);
    m_window.Command1[0].widget()->setFocus(Qt::OtherFocusReason);
}

KeyControl::~KeyControl() {
    qApp->removeEventFilter(this);
}

bool KeyControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous()) {
        if (watched == m_window.Frame2.widget())
            viewChanged();
        else if (type == QEvent::Show && watched == m_window.Command2[1].widget())
            m_window.Command2[1].widget()->setFocus(Qt::OtherFocusReason);
        else if (type == QEvent::Hide && watched == m_window.window()->focusWidget() &&
                 (watched == m_window.Command2[1].widget() || watched == m_window.Command2[2].widget()))
            awaitNextView(static_cast<QWidget*>(watched));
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
        if (!window->isActiveWindow())
            QTimer::singleShot(0, this, [this] { moveFocusMark(); });
        if (m_window.documentShown())
            return handle(key, keys::Where::Document);
        return handle(key, m_window.showModel().running() ? keys::Where::Show : keys::Where::Menu);
    }
    if (m_window.subs.isLoaded() && window == m_window.subs->window())
        return handle(key, keys::Where::InfoWindow);
    return false;
}

bool KeyControl::handle(QKeyEvent* key, keys::Where where) {
    const keys::Binding* binding = keys::bindingFor(key->key(), where);
    if (!binding)
        return false;
    const bool acts = !key->isAutoRepeat() || binding->repeats;

    if (const auto* action = std::get_if<show::Action>(&binding->command)) {
        show::ShowModel& show = m_window.showModel();
        // A hidden pace button cannot be pressed: its key does nothing either.
        const bool hidden = (*action == show::Action::Faster && !show.fasterShown()) ||
                            (*action == show::Action::Slower && !show.slowerShown());
        if (acts && !hidden)
            forms::dispatch([&show, action = *action] { show.perform(action); });
        return true;
    }
    const auto windowAction = std::get<keys::WindowAction>(binding->command);
    if (windowAction == keys::WindowAction::PressFocused) {
        // Only a visible button takes the key; anywhere else Return and Space do what they would.
        auto* button = qobject_cast<QAbstractButton*>(m_window.window()->focusWidget());
        if (!button || !button->isVisible())
            return false;
    }
    if (acts)
        run(windowAction);
    return true;
}

void KeyControl::run(keys::WindowAction action) {
    switch (action) {
    case keys::WindowAction::FullScreen:
        forms::dispatch([this] { m_window.fillScreen(!m_window.fullScreen()); });
        break;
    case keys::WindowAction::Start:
        forms::dispatch([this] { startDemonstration(m_window); });
        break;
    case keys::WindowAction::PressFocused:
        if (auto* button = qobject_cast<QAbstractButton*>(m_window.window()->focusWidget()))
            button->click();
        break;
    case keys::WindowAction::CloseInfo:
        forms::dispatch([this] {
            if (m_window.subs.isLoaded())
                m_window.subs->Label6_Click();
        });
        break;
    case keys::WindowAction::NextPage:
        turnPage([](DocumentView& document) { document.turnBy(1); });
        break;
    case keys::WindowAction::PreviousPage:
        turnPage([](DocumentView& document) { document.turnBy(-1); });
        break;
    case keys::WindowAction::FirstPage:
        turnPage([](DocumentView& document) { document.turnTo(0); });
        break;
    case keys::WindowAction::LastPage:
        turnPage([](DocumentView& document) { document.turnTo(document.pageCount() - 1); });
        break;
    case keys::WindowAction::CloseDocument:
        m_window.closeDocument();
        break;
    }
}

void KeyControl::turnPage(const std::function<void(DocumentView&)>& turn) {
    if (DocumentView* document = m_window.documentShown())
        turn(*document);
}

void KeyControl::awaitNextView(QWidget* hidden) {
    // The start prompt's buttons hide together and a view follows. Qt would pass the focus on through
    // the controls in between, and a screen reader would read each of them: it waits for the view's
    // first control instead (the show's playback bar takes it as it comes; the menu's is set here).
    hidden->clearFocus();
    QTimer::singleShot(0, m_window.window(), [this] {
        if (!m_window.window()->focusWidget())
            viewChanged();
    });
}

void KeyControl::moveFocusMark() {
    if (m_marked)
        m_marked->update();
    m_marked = m_window.window()->focusWidget();
    if (m_marked)
        m_marked->update();
}

void KeyControl::viewChanged() {
    // In the show view the show area covers "Ende": it must not take the focus there.
    const bool show = m_window.showModel().running();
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
