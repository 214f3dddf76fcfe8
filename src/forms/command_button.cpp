#include "forms/command_button.h"

#include "forms/errors.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace forms {

namespace {

class GraphicalButton : public QAbstractButton {
public:
    QPixmap face;
    QColor faceColor = QColor(0xD4, 0xD0, 0xC8);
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
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        painter.fillRect(rect(), faceColor);
        if (!face.isNull()) {
            QRect target(QPoint(0, 0), face.deviceIndependentSize().toSize());
            target.moveCenter(rect().center());
            painter.save();
            painter.setClipRect(inner);
            painter.drawPixmap(target.topLeft() + (sunken ? QPoint(1, 1) : QPoint()), face);
            painter.restore();
        }
        // The classic bevel, whatever the desktop's colour scheme: white and light grey above and left,
        // grey and black below and right.
        QPalette bevel = palette();
        bevel.setColor(QPalette::Button, faceColor);
        bevel.setColor(QPalette::Light, Qt::white);
        bevel.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
        bevel.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
        bevel.setColor(QPalette::Shadow, Qt::black);
        qDrawWinButton(&painter, rect(), bevel, sunken, nullptr);

        painter.setPen(isEnabled() ? Qt::black : QColor(0x80, 0x80, 0x80));
        painter.setFont(font());
        painter.drawText(inner.translated(sunken ? QPoint(1, 1) : QPoint()), Qt::AlignCenter, text());
        if (hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect().adjusted(4, 4, -4, -4);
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
    asButton(widget())->face = picture;
    widget()->update();
}

void CommandButton::setBackColor(const QColor& color) {
    asButton(widget())->faceColor = color;
    widget()->update();
}

void CommandButton::setFont(const Font& font) {
    widget()->setFont(toQFont(font));
}

void CommandButton::onClick(std::function<void()> handler) {
    asButton(widget())->handler = std::move(handler);
}

} // namespace forms
