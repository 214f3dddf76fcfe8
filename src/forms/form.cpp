#include "forms/form.h"

#include "forms/accessibility.h"
#include "forms/errors.h"
#include "forms/twips.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace forms {

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form) : m_form(form) {}

    QColor background = Qt::white;
    Picture picture;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), background);
        if (!picture.isNull())
            painter.drawPixmap(0, 0, picture);
    }

    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        m_form.windowMoved();
    }

    void closeEvent(QCloseEvent* event) override {
        if (m_form.m_unloader) {
            event->ignore();
            dispatch(m_form.m_unloader);
        } else {
            event->accept();
        }
    }

private:
    Form& m_form;
};

namespace {

// A caption without the runs of spaces that push words along an X11 title bar: what a screen reader reads
// and what a Wayland title bar shows, which centres or elides the title itself.
QString plainTitle(const QString& caption) {
    return caption.simplified();
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

Form::Form(int clientWidth, int clientHeight, int outerWidth, int outerHeight, FrameStyle frame)
    : m_window(new FormWindow(*this)), m_width(outerWidth), m_height(outerHeight) {
    installAccessibility();
    markAccessibleContainer(m_window);
    m_window->setFixedSize(twipsToPixels(clientWidth), twipsToPixels(clientHeight));
    if (frame == FrameStyle::FixedSingleNoButtons) {
        // A dialog: no minimize or maximize anywhere, and over its owner once it has one.
        m_window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
}

Form::~Form() {
    delete m_window.data();
}

void Form::setCaption(const QString& text) {
    m_caption = text;
    m_window->setWindowTitle(onWayland() ? plainTitle(text) : text);
    setAccessibleName(m_window, plainTitle(text));
}

void Form::setBackColor(const QColor& color) {
    m_window->background = color;
    m_window->update();
}

void Form::setPicture(const Picture& picture) {
    m_window->picture = picture;
    m_window->update();
}

void Form::setIcon(const QIcon& icon) {
    m_window->setWindowIcon(icon);
}

void Form::windowMoved() {
    // Keep the twips as set unless the window really stands somewhere else now.
    const QPoint at = m_window->pos();
    if (at.x() != twipsToPixels(m_left))
        m_left = pixelsToTwips(at.x());
    if (at.y() != twipsToPixels(m_top))
        m_top = pixelsToTwips(at.y());
}

int Form::left() const {
    return m_state == Maximized ? maximizedRect().left() : m_left;
}

int Form::top() const {
    return m_state == Maximized ? maximizedRect().top() : m_top;
}

void Form::setLeft(int twips) {
    m_left = twips;
    placeWindow();
}

void Form::setTop(int twips) {
    m_top = twips;
    placeWindow();
}

void Form::placeWindow() {
    m_window->move(twipsToPixels(m_left), twipsToPixels(m_top));
}

QRect Form::maximizedRect() const {
    const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {m_left, m_top, m_width, m_height};
    const QRect usable = screen->availableGeometry();
    return {pixelsToTwips(usable.x()), pixelsToTwips(usable.y()), pixelsToTwips(usable.width()),
            pixelsToTwips(usable.height())};
}

int Form::width() const {
    return m_state == Maximized ? maximizedRect().width() : m_width;
}

int Form::height() const {
    return m_state == Maximized ? maximizedRect().height() : m_height;
}

void Form::setWindowState(int state) {
    m_state = state;
    // A maximized window only measures the screen here: it keeps its fixed client size on screen.
}

bool Form::visible() const {
    return m_window->isVisible();
}

void Form::setVisible(bool on) {
    m_window->setVisible(on);
}

void Form::show() {
    m_window->show();
}

void Form::showModal(const Form* owner) {
    QEventLoop loop;
    m_modalLoop = &loop;
    m_window->setWindowModality(Qt::ApplicationModal);
    if (owner) {
        m_window->winId();
        m_window->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    loop.exec();
    // The form may be gone by now: nothing here touches it any more.
}

void Form::close() {
    m_window->hide();
    if (m_modalLoop) {
        m_modalLoop->quit();
        m_modalLoop = nullptr;
    }
}

void Form::unload() {
    if (m_unloader)
        m_unloader();
    else
        close();
}

QWidget* Form::surface() const {
    return m_window;
}

QWidget* Form::window() const {
    return m_window;
}

void Form::arrangeAll() {
    arrange();
    std::vector<Control*> controls;
    collect(controls);
    std::erase_if(controls,
                  [](Control* c) { return c->tabIndex() < 0 || c->widget()->focusPolicy() == Qt::NoFocus; });
    std::stable_sort(controls.begin(), controls.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1]->widget(), controls[i]->widget());
}

} // namespace forms
