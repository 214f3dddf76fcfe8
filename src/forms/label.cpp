#include "forms/label.h"

#include "forms/basic.h"
#include "forms/runtime.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace forms {

namespace {

class ClickableLabel : public QLabel {
public:
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (clicked && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            dispatch(clicked);
    }
};

} // namespace

Label::Label() : Control(new ClickableLabel) {
    QLabel* l = label();
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFocusPolicy(Qt::NoFocus);
    setFont(m_font);
}

QLabel* Label::label() const {
    return static_cast<QLabel*>(widget());
}

void Label::setCaption(const QString& text) {
    m_caption = text;
    label()->setText(displayLines(text));
}

void Label::setFont(const Font& font) {
    m_font = font;
    applyFont();
}

void Label::setFontSize(float points) {
    m_font.size = points;
    applyFont();
}

void Label::setFontBold(bool bold) {
    m_font.bold = bold;
    applyFont();
}

void Label::applyFont() {
    label()->setFont(toQFont(m_font, zoom()));
}

void Label::zoomChanged() {
    applyFont();
}

void Label::setForeColor(const QColor& color) {
    setPaletteColor(QPalette::WindowText, color);
}

void Label::setBackColor(const QColor& color) {
    setPaletteColor(QPalette::Window, color);
    label()->setAutoFillBackground(true);
}

void Label::setAlignment(Qt::Alignment alignment) {
    label()->setAlignment(alignment | Qt::AlignTop);
}

void Label::refresh() {
    // Painted now, together with whatever else in the window waits to be painted: one pass, one copy to the
    // screen.
    label()->update();
    QCoreApplication::sendPostedEvents(label()->window(), QEvent::UpdateRequest);
}

void Label::onClick(std::function<void()> handler) {
    static_cast<ClickableLabel*>(label())->clicked = std::move(handler);
}

} // namespace forms
