#pragma once

#include "forms/control.h"
#include "forms/picture.h"
#include "forms/twips.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

class QEventLoop;

namespace forms {

class FormWindow;
class ClientArea;
class TitleBar;

// The zoom factor at which a window, its frame of `frame` pixels included, fits into `usable` pixels: 1
// where it fits as laid out, smaller where it does not. The frame keeps its size at any zoom.
double shrinkZoom(QSize usable, QSize frame, int clientWidth, int clientHeight);

// The monitor windows open on: the primary one, unless the program chose another. A window opened over
// another (takeScaleFrom) opens on that window's monitor.
void setStartScreen(QScreen* screen);

// A top-level window. Its client area has a fixed size; `left`, `top`, `width` and `height` are the outer
// rectangle in twips, frame and title bar included (at a zoom factor, the scaled client area in its frame).
//
// The zoom factor scales the whole client area uniformly: the geometry of every control, its fonts, its
// pictures and borders. Every control keeps its twips exactly as set; at zoom 1 a pixel is 15 twips.
class Form : public Container {
public:
    enum class FrameStyle { Sizable, FixedSingleNoButtons };
    enum WindowState { Normal = 0, Maximized = 2 };

    Form(int clientWidth, int clientHeight, int outerWidth, int outerHeight, FrameStyle frame);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QString caption() const { return m_caption; }
    void setCaption(const QString& text);
    void setBackColor(const QColor& color);
    void setPicture(const Picture& picture);
    void setIcon(const QIcon& icon);
    // Runs `work` once, from the event loop, after the client area was first painted: for work that can
    // wait until the window is on the screen.
    void whenFirstPainted(std::function<void()> work);

    // Where the window is; after the viewer moved it, where it was moved to. When maximized: the corner
    // of the screen's usable area (the work area, beside panels).
    int left() const;
    int top() const;
    void setLeft(int twips);
    void setTop(int twips);
    // Outer size: the laid-out size, or when maximized the usable size of the screen.
    int width() const;
    int height() const;

    int windowState() const { return m_state; }
    void setWindowState(int state);

    bool visible() const;
    void setVisible(bool on);
    void show();
    // Shows the window modally over its owner and returns when it has been closed. A window with a fixed
    // frame is a dialog of its owner: window managers keep it above the owner and offer no minimize.
    void showModal(const Form* owner = nullptr);
    // Hides the window and ends a modal show; the form's owner destroys it afterwards.
    void close();

    // Unload: the window is destroyed and its next use creates it afresh. The viewer closing the window
    // through the window manager unloads it too. A form without an unloader is the main window: closing
    // it ends the program.
    void unload();
    void setUnloader(std::function<void()> unloader) { m_unloader = std::move(unloader); }
    // The window manager's close (its button, Alt+F4) does nothing: for a window nobody may leave.
    void setCloseRefused(bool refused) { m_closeRefused = refused; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Scales the window down until it fits the usable area of its screen (beside panels), frame included;
    // a window that fits keeps zoom 1.
    void fitToScreen();

    // Full screen: the window covers the screen, its client area scaled to the largest size that fits and
    // centred on the background colour. Leaving it restores the window's size and zoom.
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);
    // Takes the zoom and full-screen state of another window (a window opened over it).
    void takeScaleFrom(const Form& other);

    QWidget* surface() const override;
    QWidget* window() const;
    // The monitor the window is on; before it is shown, the one it opens on.
    QScreen* screen() const;

protected:
    // Stacks every container's controls and sets the keyboard focus order from the tab indices.
    void arrangeAll();
    // The device pixels the client area covers have changed (its zoom, or the pixel ratio of its screen):
    // pictures prepared for the old ones are prepared again.
    virtual void scaleChanged() {}

private:
    friend class FormWindow;
    void windowMoved();
    void windowResized();
    void screenChanged();
    // Refits once when the window manager's frame differs from the one assumed.
    void frameMayBeKnown();
    void noteScale();
    QSize usableSize() const;
    // The window system's report of the window's state, once it has answered a request.
    void stateReported(Qt::WindowStates states);
    void placeWindow();
    // The height of a title bar the window draws itself, in pixels; 0 where the window system draws it.
    int titleBarHeight() const;
    QRect maximizedRect() const;
    void applyZoom(double zoom);

    QPointer<FormWindow> m_window;
    QPointer<QScreen> m_screen;
    ClientArea* m_client;
    TitleBar* m_titleBar = nullptr;
    Picture m_picture;
    int m_clientWidth;
    int m_clientHeight;
    double m_zoom = 1.0;
    // Zoom and device pixel ratio last announced through scaleChanged().
    std::pair<double, double> m_notedScale{0.0, 0.0};
    // The window manager's frame around the client area, in pixels: assumed, then as drawn.
    QSize m_frame;
    bool m_frameKnown = false;
    double m_windowedZoom = 1.0;
    bool m_fullScreen = false;
    // Full screen was left, and the window system has not yet answered: the window's fixed size waits.
    bool m_leavingFullScreen = false;
    QString m_caption;
    int m_left = 0;
    int m_top = 0;
    int m_width;
    int m_height;
    int m_state = Normal;
    QEventLoop* m_modalLoop = nullptr;
    std::function<void()> m_unloader;
    bool m_closeRefused = false;
};

} // namespace forms
