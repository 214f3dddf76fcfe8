#pragma once

#include "forms/control.h"
#include "forms/picture.h"

#include <QColor>
#include <QSize>

namespace forms {

// A picture box: a windowed container with a background colour and a picture drawn at its natural size
// from the top-left corner, optionally inside a sunken border of 2 pixels a side. With AutoSize on, the
// box takes its picture's size plus the border.
class PictureBox : public Control, public Container {
public:
    PictureBox();

    void setPicture(const Picture& picture);
    // A picture decoded at another size than the file's own: AutoSize takes `natural`, the size in pixels
    // it stands for.
    void setPicture(const Picture& picture, QSize natural);
    void setBackColor(const QColor& color);
    void setSunkenBorder(bool on);
    void setAutoSize(bool on);

    bool windowed() const override { return true; }
    QWidget* surface() const override { return widget(); }

protected:
    void zoomChanged() override;

private:
    void fitToPicture();

    Picture m_picture;
    QSize m_natural;
    bool m_border = false;
    bool m_autoSize = false;
};

} // namespace forms
