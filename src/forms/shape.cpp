#include "forms/shape.h"

#include <QPainter>

namespace forms {

namespace {

class RectangleOutline : public QWidget {
public:
    QColor color = Qt::black;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

Shape::Shape() : Control(new RectangleOutline) {
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget()->setFocusPolicy(Qt::NoFocus);
}

void Shape::setBorderColor(const QColor& color) {
    static_cast<RectangleOutline*>(widget())->color = color;
    widget()->update();
}

} // namespace forms
