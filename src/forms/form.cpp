#include "forms/form.h"

#include "forms/errors.h"
#include "forms/twips.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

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

Form::Form(int clientWidth, int clientHeight, int outerWidth, int outerHeight, FrameStyle frame)
    : m_window(new FormWindow(*this)), m_width(outerWidth), m_height(outerHeight) {
    m_window->setFixedSize(twipsToPixels(clientWidth), twipsToPixels(clientHeight));
    if (frame == FrameStyle::FixedSingleNoButtons) {
        m_window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
}

Form::~Form() {
    delete m_window.data();
}

void Form::setCaption(const QString& text) {
    m_caption = text;
    m_window->setWindowTitle(text);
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
    return m_left;
}

int Form::top() const {
    return m_top;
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

QSize Form::outerSize() const {
    if (m_state == Maximized) {
        const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QSize usable = screen->availableGeometry().size();
            return {pixelsToTwips(usable.width()), pixelsToTwips(usable.height())};
        }
    }
    return {m_width, m_height};
}

int Form::width() const {
    return outerSize().width();
}

int Form::height() const {
    return outerSize().height();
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

void Form::showModal() {
    QEventLoop loop;
    m_modalLoop = &loop;
    m_window->setWindowModality(Qt::ApplicationModal);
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
