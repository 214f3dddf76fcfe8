#include "forms/command_button.h"

#include "forms/bevel.h"
#include "forms/errors.h"
#include "forms/twips.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace forms {

namespace {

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

protected:
    void paintEvent(QPaintEvent*) override {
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

        painter.setPen(isEnabled() ? Qt::black : QColor(0x80, 0x80, 0x80));
        painter.setFont(font());
        painter.drawText(inner.translated(press), Qt::AlignCenter, text());
        if (hasFocus()) {
            const int inset = scaledPixels(4, zoom);
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect().adjusted(inset, inset, -inset, -inset);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
};

GraphicalButton* asButton(QWidget* widget) {
    return static_cast<GraphicalButton*>(widget);
}

} // namespace

CommandButton::CommandButton() : Control(new GraphicalButton) {
    setFont(defaultFont());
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
