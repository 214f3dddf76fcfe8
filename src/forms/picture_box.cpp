#include "forms/picture_box.h"

#include "forms/accessibility.h"
#include "forms/bevel.h"
#include "forms/twips.h"

#include <QPainter>
#include <QWidget>

namespace forms {

static constexpr int kBorderPixels = 2;

namespace {

class PictureSurface : public QWidget {
public:
    ShownPicture picture;
    QSize natural;
    bool border = false;
    double zoom = 1.0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int inset = border ? bevelWidth(zoom) : 0;
        if (!picture.isNull()) {
            painter.save();
            painter.setClipRect(rect().adjusted(inset, inset, -inset, -inset));
            const QSize shown(scaledPixels(natural.width(), zoom), scaledPixels(natural.height(), zoom));
            painter.drawPixmap(inset, inset, picture.at(shown, devicePixelRatioF()));
            painter.restore();
        }
        // The standard sunken border: grey and white outside, black and light grey inside.
        if (border) {
            const QPalette& p = palette();
            drawBevel(painter, rect(), zoom, {p.color(QPalette::Dark), p.color(QPalette::Light)},
                      {p.color(QPalette::Shadow), p.color(QPalette::Midlight)});
        }
    }
};

PictureSurface* asSurface(QWidget* widget) {
    return static_cast<PictureSurface*>(widget);
}

} // namespace

PictureBox::PictureBox() : Control(new PictureSurface) {
    widget()->setFocusPolicy(Qt::NoFocus);
    widget()->setAutoFillBackground(true);
    markAccessibleContainer(widget());
}

void PictureBox::setPicture(const Picture& picture) {
    setPicture(picture, picture.deviceIndependentSize().toSize());
}

void PictureBox::setPicture(const Picture& picture, QSize natural) {
    m_picture = picture;
    m_natural = natural;
    asSurface(widget())->picture.set(picture);
    asSurface(widget())->natural = natural;
    widget()->update();
    fitToPicture();
}

void PictureBox::setBackColor(const QColor& color) {
    setPaletteColor(QPalette::Window, color);
}

void PictureBox::setSunkenBorder(bool on) {
    m_border = on;
    asSurface(widget())->border = on;
    widget()->update();
    fitToPicture();
}

void PictureBox::setAutoSize(bool on) {
    m_autoSize = on;
    fitToPicture();
}

void PictureBox::zoomChanged() {
    asSurface(widget())->zoom = zoom();
    widget()->update();
}

void PictureBox::fitToPicture() {
    if (!m_autoSize || m_picture.isNull())
        return;
    const int border = m_border ? 2 * kBorderPixels : 0;
    setWidth(pixelsToTwips(m_natural.width() + border));
    setHeight(pixelsToTwips(m_natural.height() + border));
}

} // namespace forms
