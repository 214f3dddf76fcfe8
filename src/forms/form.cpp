#include "forms/form.h"

#include "forms/accessibility.h"
#include "forms/runtime.h"
#include "forms/screen_sync.h"
#include "forms/twips.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace forms {

// The client area: the window's background colour and picture, and its controls, at the window's zoom.
// It paints every one of its pixels itself, so Qt neither fills it first nor paints the window beneath it.
class ClientArea : public QWidget {
public:
    ClientArea() { setAttribute(Qt::WA_OpaquePaintEvent); }

    QColor background = Qt::white;
    Picture picture; // at the window's zoom
    std::function<void()> afterFirstPaint;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour only where no opaque picture lies over it.
        QRegion uncovered(rect());
        if (!picture.isNull() && !picture.hasAlphaChannel()) {
            // Whole pixels only: a pixel the picture's edge covers in part gets the colour first.
            const QSizeF covers = picture.deviceIndependentSize();
            uncovered -= QRect(0, 0, static_cast<int>(covers.width()), static_cast<int>(covers.height()));
        }
        for (const QRect& r : uncovered)
            painter.fillRect(r, background);
        if (!picture.isNull())
            painter.drawPixmap(0, 0, picture);
        if (afterFirstPaint)
            QTimer::singleShot(0, this, std::exchange(afterFirstPaint, nullptr));
    }
};

// The top-level window. It is as large as its client area, except in full screen, where the client area
// stands centred on the background colour.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form) : m_form(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

    QColor background = Qt::white;

    // Watches the window system's own report of the window's state, which comes after a request was
    // answered (Qt's widget takes a requested state at once).
    void watchReportedState() {
        if (QWindow* handle = windowHandle(); handle && handle != m_watched) {
            handle->installEventFilter(this);
            m_watched = handle;
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), background); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_watched && event->type() == QEvent::WindowStateChange && event->spontaneous())
            m_form.stateReported(m_watched->windowStates());
        return false;
    }

    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        m_form.windowMoved();
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        m_form.windowResized();
    }

    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        switch (event->type()) {
        case QEvent::ScreenChangeInternal:
            m_form.screenChanged();
            break;
        // The window manager's frame is known once the window is framed; it tells with a move.
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            m_form.frameMayBeKnown();
            break;
        default:
            break;
        }
        return handled;
    }

    void closeEvent(QCloseEvent* event) override {
        if (m_form.m_closeRefused) {
            event->ignore();
        } else if (m_form.m_unloader) {
            event->ignore();
            dispatch(m_form.m_unloader);
        } else {
            event->accept();
        }
    }

private:
    Form& m_form;
    QPointer<QWindow> m_watched;
};

// The close button of a window's own title bar: a cross as Qt's Wayland title bars draw it, 2 pixels wide.
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
        // The keyboard closes the dialog with Escape; the button is for the pointer.
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Schließen"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown())
            painter.fillRect(rect(), palette().mid());
        painter.setPen(QPen(palette().windowText(), 2));
        // The cross spans the middle 3/7 of the button, as in Qt's own bar.
        const double half = height() / 4.6;
        const QPointF c = QRectF(rect()).center();
        painter.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
        painter.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
    }
};

// The title bar of a fixed dialog on Wayland. There Qt draws every window's title bar itself, and offers to
// minimize and maximize whatever the window's flags say; a dialog without those buttons draws its own bar,
// with its caption and a close button. Dragged, the compositor moves the window.
class TitleBar : public QWidget {
public:
    // As high as Qt's own title bar on Wayland, in pixels.
    static constexpr int kHeight = 30;

    explicit TitleBar(QWidget* window) : QWidget(window), m_close(new CloseButton(this)) {
        setAutoFillBackground(true);
        QObject::connect(m_close, &QAbstractButton::clicked, window, &QWidget::close);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // An 18-pixel square, 8 pixels from the right end, as in Qt's own bar.
        constexpr int size = 18;
        m_close->setGeometry(width() - size - 8, (kHeight - size) / 2, size, size);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect text = rect().adjusted(kHeight, 0, -kHeight, 0);
        painter.drawText(text, Qt::AlignCenter,
                         fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }

private:
    CloseButton* m_close;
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

QPointer<QScreen>& startScreenSet() {
    static QPointer<QScreen> screen;
    return screen;
}

QScreen* startScreen() {
    return startScreenSet() ? startScreenSet().data() : QGuiApplication::primaryScreen();
}

} // namespace

void setStartScreen(QScreen* screen) {
    startScreenSet() = screen;
}

double shrinkZoom(QSize usable, QSize frame, int clientWidth, int clientHeight) {
    return std::min(1.0, fitZoom(usable - frame, clientWidth, clientHeight));
}

Form::Form(int clientWidth, int clientHeight, int outerWidth, int outerHeight, FrameStyle frame)
    : m_window(new FormWindow(*this)), m_client(new ClientArea), m_clientWidth(clientWidth),
      m_clientHeight(clientHeight), m_width(outerWidth), m_height(outerHeight) {
    installAccessibility();
    installEarlyScreenSync();
    markAccessibleContainer(m_window);
    markAccessibleContainer(m_client);
    m_client->setParent(m_window);
    // The frame a window manager typically draws, until the real one is known.
    m_frame =
        QSize((outerWidth - clientWidth) / kTwipsPerPixel, (outerHeight - clientHeight) / kTwipsPerPixel);
    m_screen = startScreen();
    if (m_screen)
        m_window->setScreen(m_screen);
    applyZoom(1.0);
    if (frame == FrameStyle::FixedSingleNoButtons) {
        // A dialog: no minimize or maximize anywhere, and over its owner once it has one.
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (onWayland()) {
            flags |= Qt::FramelessWindowHint;
            m_titleBar = new TitleBar(m_window);
            applyZoom(m_zoom);
        }
        m_window->setWindowFlags(flags);
    }
}

Form::~Form() {
    delete m_window.data();
}

void Form::setCaption(const QString& text) {
    m_caption = text;
    m_window->setWindowTitle(onWayland() ? plainTitle(text) : text);
    if (m_titleBar)
        m_titleBar->update();
    setAccessibleName(m_window, plainTitle(text));
}

void Form::setBackColor(const QColor& color) {
    m_window->background = color;
    m_client->background = color;
    m_window->update();
}

void Form::setPicture(const Picture& picture) {
    m_picture = picture;
    m_client->picture = atZoom(picture, m_zoom);
    m_client->update();
}

void Form::whenFirstPainted(std::function<void()> work) {
    m_client->afterFirstPaint = std::move(work);
}

void Form::setZoom(double zoom) {
    m_windowedZoom = zoom;
    if (!m_fullScreen)
        applyZoom(zoom);
}

void Form::fitToScreen() {
    setZoom(shrinkZoom(usableSize(), m_frame, m_clientWidth, m_clientHeight));
}

QSize Form::usableSize() const {
    return maximizedRect().size() / kTwipsPerPixel;
}

void Form::frameMayBeKnown() {
    if (m_frameKnown || m_fullScreen || !m_window->isVisible() ||
        m_window->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    const QSize frame = m_window->frameGeometry().size() - m_window->size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    // Once: a window manager that changes its mind about the frame does not make the window jump twice.
    m_frameKnown = true;
    if (frame == m_frame)
        return;
    m_frame = frame;
    const double zoom = shrinkZoom(usableSize(), m_frame, m_clientWidth, m_clientHeight);
    if (zoom == m_windowedZoom)
        return;
    // Scaled for the frame really drawn, and centred in the usable area again, frame included.
    setZoom(zoom);
    const QRect usable = screen() ? screen()->availableGeometry() : QRect();
    const QSize outer = m_window->size() + m_frame;
    m_left = pixelsToTwips(usable.x() + std::max(0, (usable.width() - outer.width()) / 2));
    m_top = pixelsToTwips(usable.y() + std::max(0, (usable.height() - outer.height()) / 2));
    placeWindow();
}

void Form::screenChanged() {
    // On another monitor the window fits that one: in full screen it is scaled for it as it is resized;
    // a window is scaled down where it does not fit, back up to its laid-out size where it does, and
    // moved inside the monitor's usable area where it reaches beyond it.
    if (!m_fullScreen && m_window->isVisible() && !m_window->testAttribute(Qt::WA_DontShowOnScreen)) {
        fitToScreen();
        const QRect usable = screen() ? screen()->availableGeometry() : QRect();
        const QSize outer = m_window->size() + m_frame;
        const QPoint at = m_window->pos();
        const QPoint inside(
            std::clamp(at.x(), usable.left(), std::max(usable.left(), usable.right() + 1 - outer.width())),
            std::clamp(at.y(), usable.top(), std::max(usable.top(), usable.bottom() + 1 - outer.height())));
        if (!usable.isEmpty() && inside != at)
            m_window->move(inside);
    }
    noteScale();
}

void Form::noteScale() {
    const std::pair<double, double> scale(m_zoom, m_window->devicePixelRatioF());
    if (scale == m_notedScale)
        return;
    m_notedScale = scale;
    scaleChanged();
}

void Form::applyZoom(double zoom) {
    m_zoom = zoom;
    const QSize client(twipsToPixels(m_clientWidth, zoom), twipsToPixels(m_clientHeight, zoom));
    m_client->setFixedSize(client);
    m_client->picture = atZoom(m_picture, zoom);
    zoomChildren(zoom);
    if (!m_fullScreen && !m_leavingFullScreen)
        m_window->setFixedSize(client + QSize(0, titleBarHeight()));
    windowResized();
    m_client->update();
    noteScale();
}

void Form::windowResized() {
    if (m_fullScreen) {
        const double fit = fitZoom(m_window->size(), m_clientWidth, m_clientHeight);
        if (fit != m_zoom) {
            applyZoom(fit);
            return;
        }
    }
    const int bar = titleBarHeight();
    if (m_titleBar) {
        m_titleBar->setGeometry(0, 0, m_window->width(), bar);
        m_titleBar->setVisible(bar > 0);
    }
    const QSize free = m_window->size() - m_client->size() - QSize(0, bar);
    m_client->move(std::max(0, free.width() / 2), bar + std::max(0, free.height() / 2));
}

int Form::titleBarHeight() const {
    return m_titleBar && !m_fullScreen ? TitleBar::kHeight : 0;
}

void Form::setFullScreen(bool on) {
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    m_leavingFullScreen = false;
    if (on) {
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Scaled for the screen at once, so the first frame in full screen is already the right one.
        const QScreen* screen = this->screen();
        if (screen)
            applyZoom(fitZoom(screen->geometry().size(), m_clientWidth, m_clientHeight));
        m_window->setWindowState(m_window->windowState() | Qt::WindowFullScreen);
        // Where no window manager takes the full-screen state (X11 without one), the window covers the
        // screen itself. A Wayland compositor always answers with the screen's size; a size set before that
        // answer has the window drawn for neither state, and the compositor shows nothing of it.
        if (screen && !onWayland())
            m_window->setGeometry(screen->geometry());
    } else {
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
        // A Wayland compositor gives the window its size back when it answers; a fixed size set before that
        // leaves the window still full screen in the compositor's eyes, drawn on black. Until the answer the
        // client area stands at its own size in the middle of the screen-sized window.
        m_leavingFullScreen = onWayland() && m_window->isVisible();
        if (m_leavingFullScreen)
            m_window->watchReportedState();
        applyZoom(m_windowedZoom);
        placeWindow();
    }
}

void Form::stateReported(Qt::WindowStates states) {
    if (!m_leavingFullScreen || states.testFlag(Qt::WindowFullScreen))
        return;
    m_leavingFullScreen = false;
    applyZoom(m_windowedZoom);
}

void Form::takeScaleFrom(const Form& other) {
    m_screen = other.screen();
    if (m_screen)
        m_window->setScreen(m_screen);
    m_windowedZoom = other.m_windowedZoom;
    if (other.m_fullScreen)
        setFullScreen(true);
    else if (m_fullScreen)
        setFullScreen(false);
    else
        applyZoom(m_windowedZoom);
}

QScreen* Form::screen() const {
    // A window being measured off the screen stands at the desktop's corner, wherever it will open.
    if (m_window->isVisible() && !m_window->testAttribute(Qt::WA_DontShowOnScreen) && m_window->screen())
        return m_window->screen();
    return m_screen ? m_screen.data() : QGuiApplication::primaryScreen();
}

void Form::setIcon(const QIcon& icon) {
    m_window->setWindowIcon(icon);
}

void Form::windowMoved() {
    // In full screen the window stands at the screen's corner; where it stood before is kept for later.
    if (m_fullScreen)
        return;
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
    // In full screen the window stays on the screen's corner; the position is taken up when it leaves.
    if (m_fullScreen)
        return;
    m_window->move(twipsToPixels(m_left), twipsToPixels(m_top));
}

QRect Form::maximizedRect() const {
    const QScreen* screen = this->screen();
    if (!screen)
        return {m_left, m_top, m_width, m_height};
    const QRect usable = screen->availableGeometry();
    return {pixelsToTwips(usable.x()), pixelsToTwips(usable.y()), pixelsToTwips(usable.width()),
            pixelsToTwips(usable.height())};
}

int Form::width() const {
    if (m_state == Maximized)
        return maximizedRect().width();
    return pixelsToTwips(twipsToPixels(m_clientWidth, m_windowedZoom)) + m_width - m_clientWidth;
}

int Form::height() const {
    if (m_state == Maximized)
        return maximizedRect().height();
    return pixelsToTwips(twipsToPixels(m_clientHeight, m_windowedZoom)) + m_height - m_clientHeight;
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
    return m_client;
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
