#include "forms/image.h"

#include <QLabel>

namespace forms {

Image::Image() : Control(new QLabel) {
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->setFocusPolicy(Qt::NoFocus);
}

QLabel* Image::label() const {
    return static_cast<QLabel*>(widget());
}

void Image::setPicture(const Picture& picture) {
    m_picture = picture;
    showPicture();
}

void Image::setStretch(bool on) {
    m_stretch = on;
    label()->setScaledContents(on);
    showPicture();
}

void Image::zoomChanged() {
    showPicture();
}

void Image::showPicture() {
    // Stretched, QLabel keeps one scaled copy and makes it again only when the picture or the label's
    // size changes; at natural size the picture covers its pixels at the window's zoom.
    label()->setPixmap(m_stretch ? m_picture : atZoom(m_picture, zoom()));
}

} // namespace forms
