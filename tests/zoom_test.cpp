#include "support.h"

#include "artwork/artwork.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/twips.h"

#include <QPixmapCache>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// A small window with one control of each kind that zooms: a label, a natural-size and a stretched image,
// a picture box with a sunken border.
class ZoomForm : public forms::Form {
public:
    ZoomForm() : Form(3000, 1500, 3000, 1500, FrameStyle::Sizable) {
        label.setFont({QStringLiteral("Arial"), 9.75, true});
        add(label, 150, 150, 1500, 300);
        QPixmap red(20, 10);
        red.fill(Qt::red);
        natural.setPicture(red);
        add(natural, 0, 600, 600, 300);
        stretched.setPicture(red);
        stretched.setStretch(true);
        add(stretched, 600, 600, 600, 300);
        box.setSunkenBorder(true);
        box.setAutoSize(true);
        add(box, 1500, 600, 15, 15);
        box.setPicture(red);
        arrangeAll();
    }

    forms::Label label;
    forms::Image natural;
    forms::Image stretched;
    forms::PictureBox box;
};

} // namespace

TEST(Zoom, ScalesGeometryFontsAndPicturesWhileTwipsStayAsSet) {
    ZoomForm form;
    form.setZoom(2.0);
    EXPECT_EQ(form.window()->size(), QSize(400, 200));
    EXPECT_EQ(form.label.left(), 150);
    EXPECT_EQ(form.label.width(), 1500);
    EXPECT_EQ(form.label.widget()->geometry(), QRect(20, 20, 200, 40));
    EXPECT_EQ(form.label.widget()->font().pixelSize(), 26);
    const QImage natural = form.natural.widget()->grab().toImage();
    EXPECT_EQ(natural.pixelColor(39, 19), QColor(Qt::red));
    EXPECT_NE(natural.pixelColor(41, 21), QColor(Qt::red)) << "the picture covers its own size at zoom 2";
    const QImage stretched = form.stretched.widget()->grab().toImage();
    EXPECT_EQ(stretched.pixelColor(79, 39), QColor(Qt::red)) << "stretched to the control";
    // AutoSize: the picture plus its border, in the layout's own pixels.
    EXPECT_EQ(form.box.width(), (20 + 4) * 15);
    EXPECT_EQ(form.box.widget()->size(), QSize(48, 28));
}

TEST(Zoom, BackAtOneTheWindowIsPixelForPixelAsBefore) {
    ProgramFolder folder;
    LoadedWindow window(folder);
    const QImage before = window.grab();
    window->setZoom(1.5);
    EXPECT_EQ(window.grab().size(), QSize(1524, 1094));
    window->setZoom(1.0);
    EXPECT_EQ(window.grab(), before);
}

TEST(Zoom, TheLargestUniformScaleThatFits) {
    const struct {
        QSize available;
        double zoom;
    } cases[] = {
        {{1016, 729}, 1.0}, {{1920, 1080}, 1080.0 / 729}, {{2032, 2000}, 2.0}, {{800, 600}, 800.0 / 1016},
        {{0, 0}, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(forms::fitZoom(c.available, 15240, 10935), c.zoom) << c.available.width();
}

TEST(Zoom, FullScreenCentresTheScaledClientAreaOnTheGroundAndLeavingRestoresTheWindow) {
    ProgramFolder folder;
    LoadedWindow window(folder);
    const QImage before = window.grab();
    const int left = window->left();
    window->setFullScreen(true);
    QWidget* frame = window->window();
    ASSERT_TRUE(waitFor([&] { return frame->isFullScreen(); }));
    const QSize screen = frame->screen()->geometry().size();
    ASSERT_TRUE(waitFor([&] { return frame->size() == screen; }));
    const double zoom = forms::fitZoom(screen, 15240, 10935);
    EXPECT_DOUBLE_EQ(window->zoom(), zoom);
    const QWidget* client = window->surface();
    EXPECT_EQ(client->geometry().center(), frame->rect().center());
    EXPECT_EQ(client->size(), QSize(forms::twipsToPixels(15240, zoom), forms::twipsToPixels(10935, zoom)));

    window->setFullScreen(false);
    ASSERT_TRUE(waitFor([&] { return !frame->isFullScreen(); }));
    EXPECT_EQ(window->zoom(), 1.0);
    EXPECT_EQ(window->left(), left);
    EXPECT_EQ(window.grab(), before);
}

TEST(Zoom, TheInfoWindowOpensAtTheMainWindowsScale) {
    ProgramFolder folder;
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    w.fillScreen(true);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(w.subs.isLoaded());
        seen = true;
        EXPECT_TRUE(w.subs->fullScreen());
        EXPECT_DOUBLE_EQ(w.subs->zoom(), w.zoom());
        EXPECT_EQ(w.subs->Label6.widget()->font().pixelSize(), forms::pointsToPixels(14.25, w.zoom()));
        w.subs->Label6_Click();
    });
    LoadedWindow::click(w.Command1[7]);
    EXPECT_TRUE(seen);
    w.fillScreen(false);
    EXPECT_EQ(w.zoom(), 1.0);
}

// A picture zoomed up or shown on a screen with more device pixels than pixels is scaled down from the
// smallest of its sharper versions that is large enough (else the largest), loaded for each scaled copy and
// not kept; at or below its own size it is itself, and no version is loaded.
TEST(Zoom, APictureCoveringMoreDevicePixelsThanItHasIsDrawnFromItsSharperVersion) {
    QPixmap plain(40, 30);
    plain.fill(Qt::red);
    std::map<int, int> loads;
    for (const auto& version : {std::pair(2, QColor(Qt::blue)), std::pair(3, QColor(Qt::green))}) {
        const int scale = version.first;
        const QColor colour = version.second;
        forms::addSharperVersion(plain, scale, [&loads, scale, colour] {
            ++loads[scale];
            QPixmap sharper(40 * scale, 30 * scale);
            sharper.fill(colour);
            return sharper;
        });
    }
    const struct {
        const char* what;
        QSize shown;
        qreal ratio;
        QColor drawnFrom;
    } cases[] = {
        {"as laid out", {40, 30}, 1.0, Qt::red},
        {"zoomed down", {32, 24}, 1.0, Qt::red},
        {"zoomed down on a 150 % screen", {24, 18}, 1.5, Qt::red},
        {"full screen on a 1080p screen (zoom 1.4)", {56, 42}, 1.0, Qt::blue},
        {"on a 200 % screen", {40, 30}, 2.0, Qt::blue},
        {"zoomed down on a 150 % screen, still more", {32, 24}, 1.5, Qt::blue},
        {"full screen on a 4K screen (zoom 2.96)", {118, 89}, 1.0, Qt::green},
        {"larger than any version", {160, 120}, 1.0, Qt::green},
    };
    for (const auto& c : cases) {
        forms::ShownPicture shown;
        shown.set(plain);
        const QImage drawn = shown.at(c.shown, c.ratio).toImage();
        EXPECT_EQ(drawn.size(), (QSizeF(c.shown) * c.ratio).toSize()) << c.what;
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), c.drawnFrom) << c.what;
    }
    EXPECT_EQ(forms::atZoom(plain, 1.4).toImage().pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(forms::atZoom(plain, 0.8).toImage().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(loads, (std::map<int, int>{{2, 4}, {3, 2}}));
    // Two controls showing one picture at one size share one scaled copy: no further load.
    {
        forms::ShownPicture first, second;
        first.set(plain);
        second.set(plain);
        EXPECT_EQ(first.at({56, 42}, 1.0).cacheKey(), second.at({56, 42}, 1.0).cacheKey());
        EXPECT_EQ(forms::atZoom(plain, 1.4).cacheKey(), first.at({56, 42}, 1.0).cacheKey());
        EXPECT_EQ(loads, (std::map<int, int>{{2, 5}, {3, 2}}));
    }
    forms::forgetSharperVersions(plain);
    EXPECT_EQ(forms::atZoom(plain, 1.4).toImage().pixelColor(20, 20), QColor(Qt::red));
}

// A picture given as a source is read when its control is shown, kept only as drawn, and let go while it is
// hidden; read again, it is drawn as before, at zoom 1 and zoomed. Zoomed while shown, it is read again,
// not scaled from the copy kept.
TEST(Zoom, APictureReadWhenShownIsKeptOnlyAsDrawnAndDrawnTheSameWhenReadAgain) {
    ZoomForm form;
    int reads = 0;
    QPixmap lastRead;
    form.stretched.setPictureSource([&reads, &lastRead](QSize) {
        ++reads;
        QImage pattern(20, 10, QImage::Format_RGB32);
        for (int y = 0; y < pattern.height(); ++y)
            for (int x = 0; x < pattern.width(); ++x)
                pattern.setPixel(x, y, qRgb(x * 12, y * 25, (x + y) % 2 ? 255 : 0));
        lastRead = QPixmap::fromImage(pattern);
        return lastRead;
    });
    EXPECT_EQ(reads, 0) << "not read before it is shown";
    form.window()->show();
    for (const double zoom : {1.0, 2.0, 1.0}) {
        form.setZoom(zoom);
        const QImage shown = form.stretched.widget()->grab().toImage();
        EXPECT_TRUE(lastRead.isDetached()) << "the picture read is let go once drawn, at zoom " << zoom;
        const int before = reads;
        form.stretched.setVisible(false);
        form.stretched.setVisible(true);
        EXPECT_EQ(reads, before + 1) << zoom;
        EXPECT_EQ(form.stretched.widget()->grab().toImage(), shown) << zoom;
    }
    // Read while it covers no pixels, it keeps what it read, and is drawn once it has a size again.
    const QImage atOne = form.stretched.widget()->grab().toImage();
    form.stretched.setWidth(0);
    form.stretched.setVisible(false);
    form.stretched.setVisible(true);
    form.stretched.setWidth(600);
    EXPECT_EQ(form.stretched.widget()->grab().toImage(), atOne);
}

// Artwork read again each time it is needed (a version to scale a copy from, the menu's frame) is held by
// nothing but the reader once read: no cache keeps 12.6 MB of a doubled frame after the copy is made.
TEST(Zoom, ArtworkReadAgainIsHeldByNothingElse) {
    // As large as the artwork makes it: room for everything read.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
    for (int read = 1; read <= 2; ++read) {
        const forms::Picture doubled = forms::resourcePicture(QStringLiteral(":/artwork/frame@2x.jpg"));
        EXPECT_FALSE(doubled.isNull());
        EXPECT_TRUE(doubled.isDetached()) << "read " << read;
    }
}

// The menu's frame read for drawing over a number of device pixels is the version a copy of that size is
// scaled from, read alone: the copy is the one scaled from the frame read whole, and the frame's size is
// its own.
TEST(Zoom, TheMenuFrameReadForASizeIsTheVersionItIsScaledFrom) {
    if (qGuiApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "the doubled version is the frame itself on this screen";
    const forms::Picture whole = artwork::menuFrame();
    for (const QSize device :
         {QSize(), QSize(0, 0), QSize(1024, 768), QSize(1440, 1080), QSize(2880, 2160)}) {
        const forms::Picture read = artwork::menuFrame(device);
        const forms::Picture source = forms::sourceFor(whole, device);
        EXPECT_EQ(read.deviceIndependentSize().toSize(), whole.size()) << device.width();
        EXPECT_EQ(read.size(), source.size()) << device.width();
        if (!device.isEmpty()) {
            EXPECT_EQ(read.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage(),
                      source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage())
                << device.width();
        }
    }
}

// Each piece of artwork has a version at twice its size to be drawn from.
TEST(Zoom, ArtworkZoomedUpHasItsDoubledVersion) {
    if (qGuiApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "the doubled versions are the artwork itself on this screen";
    const std::pair<const char*, forms::Picture> pictures[] = {
        {"ground", artwork::ground()},        {"button", artwork::buttonTexture()},
        {"logo", artwork::productLogo()},     {"panel", artwork::glossyPanel()},
        {"web strip", artwork::webStrip()},   {"card", artwork::contactCard()},
        {"word mark", artwork::wordMark()},   {"menu frame", artwork::menuFrame()},
        {"info frame", artwork::infoFrame()},
    };
    for (const auto& [what, picture] : pictures) {
        EXPECT_EQ(forms::sourceFor(picture, picture.size()).cacheKey(), picture.cacheKey()) << what;
        EXPECT_EQ(forms::sourceFor(picture, picture.size() * 1.4).size(), picture.size() * 2) << what;
    }
    // What carries text has a version at three times its size too, for a 4K screen.
    for (const forms::Picture& picture :
         {artwork::productLogo(), artwork::contactCard(), artwork::wordMark(), artwork::webStrip()})
        EXPECT_EQ(forms::sourceFor(picture, picture.size() * 2.96).size(), picture.size() * 3);
}
