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
    std::function<Picture(QSize)> source; // set: the picture is read when shown and let go while hidden

    void setPicture(const Picture& p, QSize size) {
        picture.set(p);
        natural = size;
        setPixmap(p);
        updateOpaque();
    }

    // The picture read is kept only at the size it is drawn: the menu's frame decoded (3 MB, 12.6 MB
    // doubled) is let go once stretched over the window, so the memory it took serves the show's first
    // slide, which is prepared while the menu is still shown.
    void load() {
        const Picture p = source(stretch ? deviceSize(size(), devicePixelRatioF()) : QSize());
        setPicture(p, p.deviceIndependentSize().toSize());
        picture.keepOnlyAt(shownSize(), devicePixelRatioF());
        setPixmap(picture.picture());
    }

    // A control whose picture covers all of it is painted alone: what lies beneath it (the show area's box,
    // the window's background) is not painted first only to be covered.
    void updateOpaque() { markOpaque(this, coversItself()); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (opaqueNoLonger(this, coversItself()))
            return;
        if (picture.isNull())
            return;
        // Drawn at another size (zoom, screen), it is read again: the copy kept is no picture to scale.
        if (source && !picture.isAt(shownSize(), devicePixelRatioF()))
            load();
        QPainter(this).drawPixmap(0, 0, picture.at(shownSize(), devicePixelRatioF()));
    }

    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        if (source && picture.isNull())
            load();
    }

    // The menu's frame, stretched over the window (2.4 MB at the window's own size, ten times that full
    // screen on a 4K screen), is not kept while the show hides it. Reading and stretching it again takes
    // a few milliseconds before the first paint after the return.
    void hideEvent(QHideEvent* event) override {
        QLabel::hideEvent(event);
        picture.dropScaled();
        if (source && !picture.isNull()) {
            picture.set({});
            setPixmap({});
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        updateOpaque();
    }

private:
    QSize shownSize() const {
        return stretch ? size()
                       : QSize(scaledPixels(natural.width(), zoom), scaledPixels(natural.height(), zoom));
    }

    // Also in device pixels: a picture whose edge falls inside a device pixel leaves that pixel unpainted.
    bool coversItself() const {
        const QSize shown = shownSize();
        const QSizeF device = QSizeF(shown) * devicePixelRatioF();
        return picture.isOpaque() && shown.width() >= width() && shown.height() >= height() &&
               device == QSizeF(device.toSize());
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
    label()->source = nullptr;
    label()->setPicture(picture, natural);
}

void Image::setPictureSource(std::function<Picture(QSize device)> source) {
    label()->source = std::move(source);
    label()->setPicture({}, {});
    if (label()->isVisible())
        label()->load();
}

void Image::setStretch(bool on) {
    m_stretch = on;
    label()->stretch = on;
    label()->updateOpaque();
    label()->update();
}

void Image::zoomChanged() {
    label()->zoom = zoom();
    label()->updateOpaque();
    label()->update();
}

} // namespace forms
