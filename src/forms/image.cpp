#include "forms/image.h"

#include <QLabel>
#include <QPainter>

namespace forms {

// A label (so assistive technology sees a graphic) that paints its picture itself.
class PictureLabel : public QLabel {
public:
    Picture picture;
    QSize natural;
    bool stretch = false;

    void setPicture(const Picture& p, QSize size) {
        picture = p;
        natural = size;
        m_scaled = {};
        setPixmap(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture.isNull())
            return;
        const QSize shown = stretch ? size() : natural;
        const qreal ratio = devicePixelRatioF();
        const QSize device = (QSizeF(shown) * ratio).toSize();
        QPainter painter(this);
        if (picture.size() == device && picture.devicePixelRatio() == ratio) {
            painter.drawPixmap(0, 0, picture);
            return;
        }
        if (m_scaled.size() != device) {
            m_scaled = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaled.setDevicePixelRatio(ratio);
        }
        painter.drawPixmap(0, 0, m_scaled);
    }

private:
    Picture m_scaled;
};

Image::Image() : Control(new PictureLabel) {
    label()->setFocusPolicy(Qt::NoFocus);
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

} // namespace forms
