#pragma once

#include "forms/control.h"
#include "forms/picture.h"

class QLabel;

namespace forms {

// An image control. Stretch off: the picture at its natural size from the top-left corner. Stretch on: the
// picture scaled to the control's size, smoothly, and only when picture or size change.
class Image : public Control {
public:
    Image();

    void setPicture(const Picture& picture);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    bool windowed() const override { return false; }

protected:
    void zoomChanged() override;

private:
    QLabel* label() const;
    void showPicture();

    Picture m_picture;
    bool m_stretch = false;
};

} // namespace forms
