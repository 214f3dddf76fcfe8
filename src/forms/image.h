#pragma once

#include "forms/control.h"
#include "forms/picture.h"

#include <QSize>

#include <functional>

namespace forms {

class PictureLabel;

// An image control. Stretch off: the picture at its natural size (times the window's zoom) from the
// top-left corner. Stretch on: the
// picture scaled to the control's size. A picture that already has the device pixels it is shown at is
// copied to the screen as it is; any other is scaled smoothly once per picture and size, never per paint.
class Image : public Control {
public:
    Image();

    void setPicture(const Picture& picture);
    // A picture decoded at another size than the file's own: `natural` is the size it stands for, in
    // pixels, and is what Stretch off shows.
    void setPicture(const Picture& picture, QSize natural);
    // A picture read whenever the control is shown and let go of while it is hidden: for a large picture
    // hidden for long stretches. `source` is called on the user-interface thread with the device pixels
    // the picture is drawn over when stretched (an invalid size when it is not), and gives the version to
    // scale from for them (`sourceFor`), read alone.
    void setPictureSource(std::function<Picture(QSize device)> source);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    bool windowed() const override { return false; }

protected:
    void zoomChanged() override;

private:
    PictureLabel* label() const;

    bool m_stretch = false;
};

} // namespace forms
