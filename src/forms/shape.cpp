#include "forms/shape.h"

#include <QPainter>

namespace forms {

namespace {

class RectangleOutline : public QWidget {
public:
    QColor color = Qt::black;

protected:
    void paintEvent(QPaintEvent*) override {
        // Four filled edges one pixel wide: at a fractional device pixel ratio each still covers at least one
        // whole device pixel, where a stroked outline can fall between them and lose an edge.
        QPainter painter(this);
        const int w = width();
        const int h = height();
        for (const QRect edge :
             {QRect(0, 0, w, 1), QRect(0, h - 1, w, 1), QRect(0, 0, 1, h), QRect(w - 1, 0, 1, h)})
            painter.fillRect(edge, color);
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
