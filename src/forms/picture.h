#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace forms {

// A decoded picture. Copies share the decoded pixels, so one file decoded once can be shown by several
// controls.
using Picture = QPixmap;

// A picture shown at its natural size in a window with a zoom factor: scaled smoothly to the pixels it
// covers there; at zoom 1 the picture itself.
Picture atZoom(const Picture& picture, double zoom);

// A version of a picture drawn at `scale` times its size (artwork at twice or three times), loaded whenever
// a scaled copy is made from it and let go afterwards. Wherever the picture covers more device pixels than it
// has (zoomed up in full screen on a large screen, or on a screen with more than one device pixel to a
// pixel), it is scaled down from the smallest version large enough (else the largest) instead of up from
// itself, and stays as sharp as text. Copies of the picture share its versions.
void addSharperVersion(const Picture& picture, int scale, std::function<Picture()> load);
// For a picture that is let go of and loaded again later: its versions are forgotten with it.
void forgetSharperVersions(const Picture& picture);
// The picture to scale from for `device` pixels: a sharper version where the picture itself is smaller
// and has one, else the picture.
Picture sourceFor(const Picture& picture, QSize device);
// Which version that is, for a picture of `size` pixels with versions at `scales` (ascending, each more
// than 1): 1 for the picture itself.
int versionFor(QSize size, QSize device, const std::vector<int>& scales);

// The device pixels a picture drawn over `shown` pixels covers, rounded as Qt rounds them.
QSize deviceSize(QSize shown, qreal ratio);

// A picture as one control shows it: copied to the screen as it is when it already has the device pixels it
// covers, otherwise scaled smoothly once per picture and size, never per paint.
class ShownPicture {
public:
    void set(const Picture& picture);
    bool isNull() const { return m_picture.isNull(); }
    // Covers every pixel it is drawn over: no transparency.
    bool isOpaque() const { return !m_picture.isNull() && !m_picture.hasAlphaChannel(); }
    // The picture to draw over `shown` pixels on a screen of `ratio` device pixels to one pixel.
    const Picture& at(QSize shown, qreal ratio);
    // Lets go of the scaled copy, made again at the next draw: a hidden control holds only its picture.
    void dropScaled();
    // Keeps only the copy drawn over `shown` pixels and lets go of the picture it was made from, for a
    // picture that can be read again should it be drawn at another size.
    void keepOnlyAt(QSize shown, qreal ratio);
    // The picture is the one drawn over `shown` pixels as it is, without a scaled copy.
    bool isAt(QSize shown, qreal ratio) const;
    const Picture& picture() const { return m_picture; }

private:
    Picture m_picture;
    Picture m_scaled;
};

// Artwork carried by the program itself (Qt resources).
Picture resourcePicture(const QString& resourcePath);

} // namespace forms
