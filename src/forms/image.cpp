#include "forms/image.h"

#include "forms/accessibility.h"

#include <QLabel>

namespace forms {

Image::Image() : Control(new QLabel) {
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->setFocusPolicy(Qt::NoFocus);
    markAccessiblePicture(widget());
}

QLabel* Image::label() const {
    return static_cast<QLabel*>(widget());
}

void Image::setPicture(const Picture& picture) {
    // QLabel keeps one scaled copy and makes it again only when the picture or the label's size changes.
    label()->setPixmap(picture);
}

void Image::setStretch(bool on) {
    m_stretch = on;
    label()->setScaledContents(on);
}

} // namespace forms
