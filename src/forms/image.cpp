#include "forms/image.h"

#include "forms/accessibility.h"
#include "forms/twips.h"

#include <QLabel>
#include <QPainter>

namespace forms {

// A label (so assistive technology sees a graphic) that paints its picture itself.
class PictureLabel : public QLabel {
public:
    ShownPicture picture;
    QSize natural;
    bool stretch = false;
    double zoom = 1.0;

    void setPicture(const Picture& p, QSize size) {
        picture.set(p);
        natural = size;
        setPixmap(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture.isNull())
            return;
        const QSize shown =
            stretch ? size()
                    : QSize(scaledPixels(natural.width(), zoom), scaledPixels(natural.height(), zoom));
        QPainter(this).drawPixmap(0, 0, picture.at(shown, devicePixelRatioF()));
    }
};

Image::Image() : Control(new PictureLabel) {
    label()->setFocusPolicy(Qt::NoFocus);
    markAccessiblePicture(widget());
}

PictureLabel* Image::label() const {
    return static_cast<PictureLabel*>(widget());
}

void Image::setPicture(const Picture& picture) {
    setPicture(picture, picture.deviceIndependentSize().toSize());
}

void Image::setPicture(const Picture& picture, QSize natural) {
    label()->setPicture(picture, natural);
}

void Image::setStretch(bool on) {
    m_stretch = on;
    label()->stretch = on;
    label()->update();
}

void Image::zoomChanged() {
    label()->zoom = zoom();
    label()->update();
}

} // namespace forms
