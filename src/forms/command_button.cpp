#include "forms/command_button.h"

#include "forms/bevel.h"
#include "forms/runtime.h"
#include "forms/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace forms {

namespace {

bool g_focusMarks = false;

// The focus mark: a white ring just inside the bevel (it stands out against a dark ground) around a black
// ring of two pixels (it stands out against any light face), in the layout's pixels.
void drawFocusMark(QPainter& painter, const QRect& rect, double zoom) {
    const int bevel = bevelWidth(zoom);
    const int white = scaledPixels(1, zoom);
    const int black = scaledPixels(2, zoom);
    const auto ring = [&](int inset, int thickness, const QColor& color) {
        const QRect r = rect.adjusted(inset, inset, -inset, -inset);
        if (r.width() <= 2 * thickness || r.height() <= 2 * thickness)
            return;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), thickness), color);
        painter.fillRect(QRect(r.left(), r.bottom() - thickness + 1, r.width(), thickness), color);
        painter.fillRect(QRect(r.left(), r.top(), thickness, r.height()), color);
        painter.fillRect(QRect(r.right() - thickness + 1, r.top(), thickness, r.height()), color);
    };
    ring(bevel, white, Qt::white);
    ring(bevel + white, black, Qt::black);
}

class GraphicalButton : public QAbstractButton {
public:
    QPixmap face; // at the window's zoom
    QColor faceColor = QColor(0xD4, 0xD0, 0xC8);
    double zoom = 1.0;
    std::function<void()> handler;

    GraphicalButton() {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (handler)
                dispatch(handler);
        });
    }

    // The face fills every pixel of the button, so what lies beneath it (the playback bar's stretched
    // texture, the window's ground) is not painted first on each press and release only to be covered.
    void updateOpaque() { markOpaque(this, coversItself()); }

protected:
    bool event(QEvent* event) override {
        const bool handled = QAbstractButton::event(event);
        // The style's polish at the first show takes the attribute back, and asks for a repaint each time the
        // pointer comes or goes, which changes nothing on this face.
        if (event->type() == QEvent::Polish) {
            updateOpaque();
            setAttribute(Qt::WA_Hover, false);
        }
        return handled;
    }

    // Without focus marks a move of the focus changes nothing the viewer sees: a click on another button
    // repaints that button only, not also the one that had the focus.
    void focusInEvent(QFocusEvent* event) override {
        if (g_focusMarks)
            QAbstractButton::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        // A button held down when the focus leaves is let go, and shows it.
        if (g_focusMarks || isDown())
            QAbstractButton::focusOutEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        if (opaqueNoLonger(this, coversItself()))
            return;
        QPainter painter(this);
        const bool sunken = isDown();
        const int border = bevelWidth(zoom);
        const QPoint press = sunken ? QPoint(scaledPixels(1, zoom), scaledPixels(1, zoom)) : QPoint();
        const QRect inner = rect().adjusted(border, border, -border, -border);
        painter.fillRect(rect(), faceColor);
        if (!face.isNull()) {
            QRect target(QPoint(0, 0), face.deviceIndependentSize().toSize());
            target.moveCenter(rect().center());
            painter.save();
            painter.setClipRect(inner);
            painter.drawPixmap(target.topLeft() + press, face);
            painter.restore();
        }
        // The classic bevel, whatever the desktop's colour scheme: white and the face colour above and
        // left, grey and black below and right; pressed, black and grey above and left.
        const QColor light = Qt::white;
        const QColor dark(0x80, 0x80, 0x80);
        const QColor shadow = Qt::black;
        if (sunken)
            drawBevel(painter, rect(), zoom, {shadow, light}, {dark, faceColor});
        else
            drawBevel(painter, rect(), zoom, {light, shadow}, {faceColor, dark});

        // The window's focus (under the caption, which stays readable), also where no window manager makes
        // the window active (a kiosk on a bare X server still gets its keys).
        if (g_focusMarks && window()->focusWidget() == this)
            drawFocusMark(painter, rect(), zoom);
        painter.setPen(isEnabled() ? Qt::black : QColor(0x80, 0x80, 0x80));
        painter.setFont(font());
        painter.drawText(inner.translated(press), Qt::AlignCenter, text());
    }

private:
    // A fractional pixel ratio leaves the device pixels along the edges partly outside the face: those
    // must get what lies beneath first.
    bool coversItself() const {
        const qreal ratio = devicePixelRatioF();
        return faceColor.alpha() == 255 && ratio == std::floor(ratio);
    }
};

GraphicalButton* asButton(QWidget* widget) {
    return static_cast<GraphicalButton*>(widget);
}

} // namespace

CommandButton::CommandButton() : Control(new GraphicalButton) {
    setFont(defaultFont());
}

void CommandButton::setFocusMarksShown(bool on) {
    if (on == g_focusMarks)
        return;
    g_focusMarks = on;
    if (QWidget* focused = QApplication::focusWidget())
        focused->update();
}

bool CommandButton::focusMarksShown() {
    return g_focusMarks;
}

void CommandButton::setCaption(const QString& text) {
    m_caption = text;
    asButton(widget())->setText(text);
}

void CommandButton::setPicture(const Picture& picture) {
    m_picture = picture;
    asButton(widget())->face = atZoom(picture, zoom());
    widget()->update();
}

void CommandButton::setBackColor(const QColor& color) {
    asButton(widget())->faceColor = color;
    asButton(widget())->updateOpaque();
    widget()->update();
}

void CommandButton::setFont(const Font& font) {
    m_font = font;
    widget()->setFont(toQFont(font, zoom()));
}

void CommandButton::zoomChanged() {
    asButton(widget())->zoom = zoom();
    setPicture(m_picture);
    setFont(m_font);
}

void CommandButton::onClick(std::function<void()> handler) {
    asButton(widget())->handler = std::move(handler);
}

} // namespace forms
