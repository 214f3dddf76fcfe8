#include "forms/picture_box.h"

#include "forms/accessibility.h"
#include "forms/twips.h"

#include <QLabel>

namespace forms {

static constexpr int kBorderPixels = 2;

PictureBox::PictureBox() : Control(new QLabel) {
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->setFocusPolicy(Qt::NoFocus);
    label()->setAutoFillBackground(true);
    markAccessibleContainer(widget());
}

QLabel* PictureBox::label() const {
    return static_cast<QLabel*>(widget());
}

void PictureBox::setPicture(const Picture& picture) {
    m_picture = picture;
    label()->setPixmap(m_picture);
    fitToPicture();
}

void PictureBox::setBackColor(const QColor& color) {
    setPaletteColor(QPalette::Window, color);
}

void PictureBox::setSunkenBorder(bool on) {
    m_border = on;
    label()->setFrameStyle(on ? (QFrame::WinPanel | QFrame::Sunken) : QFrame::NoFrame);
    fitToPicture();
}

void PictureBox::setAutoSize(bool on) {
    m_autoSize = on;
    fitToPicture();
}

void PictureBox::fitToPicture() {
    if (!m_autoSize || m_picture.isNull())
        return;
    const int border = m_border ? 2 * kBorderPixels : 0;
    const QSize natural = m_picture.deviceIndependentSize().toSize();
    setWidth(pixelsToTwips(natural.width() + border));
    setHeight(pixelsToTwips(natural.height() + border));
}

} // namespace forms
