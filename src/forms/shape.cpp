#include "forms/shape.h"

#include "forms/twips.h"

#include <QPainter>

namespace forms {

namespace {

class RectangleOutline : public QWidget {
public:
    QColor color = Qt::black;
    int lineWidth = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int t = lineWidth;
        painter.fillRect(QRect(0, 0, width(), t), color);
        painter.fillRect(QRect(0, height() - t, width(), t), color);
        painter.fillRect(QRect(0, 0, t, height()), color);
        painter.fillRect(QRect(width() - t, 0, t, height()), color);
    }
};

} // namespace

Shape::Shape() : Control(new RectangleOutline) {
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget()->setFocusPolicy(Qt::NoFocus);
}

void Shape::zoomChanged() {
    static_cast<RectangleOutline*>(widget())->lineWidth = scaledPixels(1, zoom());
    widget()->update();
}

void Shape::setBorderColor(const QColor& color) {
    static_cast<RectangleOutline*>(widget())->color = color;
    widget()->update();
}

} // namespace forms
