#include "player/picture_pipeline.h"

#include "support.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using player::PicturePipeline;
using player::ShowArea;

namespace {

const ShowArea kArea{};

// A JPEG whose EXIF data says the camera was held upright (orientation 6: turn 90° clockwise to view).
QByteArray uprightJpeg(const QImage& stored) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPG", 95);
    const QByteArray exif = QByteArray::fromHex("FFE10022"                 // APP1, 34 bytes
                                                "457869660000"             // "Exif" and two zero bytes
                                                "4D4D002A00000008"         // big-endian TIFF, first IFD at 8
                                                "0001"                     // one entry:
                                                "011200030000000100060000" // orientation, SHORT, 1, 6
                                                "00000000");               // no further IFD
    return jpeg.left(2) + exif + jpeg.mid(2);
}

QImage halves(int width, int height, QColor first, QColor second) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(first);
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, second);
    return image;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

// Device pixels a picture is decoded to: its natural size when it fits, else the size the fitting gives
// the display control (edges rounded as the control's are), at the window's zoom, times the device pixel
// ratio.
TEST(Pictures, ShownSize) {
    const struct {
        QSize natural;
        double zoom;
        double ratio;
        QSize shown;
    } cases[] = {
        {{640, 480}, 1, 1, {640, 480}},      {{640, 480}, 1, 2, {1280, 960}},
        {{640, 480}, 1.5, 1, {960, 720}},    {{1020, 600}, 1, 1, {1020, 600}},
        {{1024, 768}, 1, 1, {804, 604}},     {{4000, 3000}, 1, 1, {805, 604}},
        {{4000, 3000}, 1, 1.5, {1208, 906}}, {{4000, 3000}, 1.5, 1, {1208, 906}},
        {{7000, 5000}, 1, 1, {846, 604}},    {{2048, 768}, 1, 1, {1024, 386}}, // edges at 1641 and 7419 twips
    };
    for (const auto& c : cases) {
        const ShowArea area{{}, c.zoom, c.ratio};
        EXPECT_EQ(player::shownSize(c.natural, area), c.shown)
            << c.natural.width() << "x" << c.natural.height() << " at " << c.zoom << " and " << c.ratio;
    }
}

TEST(Pictures, LargePhotosAreDecodedAtTheSizeShownAndUprightPhotosStandUp) {
    ProgramFolder folder;
    // A camera photo: larger than Qt would decode at full size within its allocation limit.
    QImage photo(7000, 5000, QImage::Format_RGB32);
    photo.fill(QColor(0, 160, 0));
    ASSERT_TRUE(photo.save(folder.path() + QStringLiteral("movapics/foto.jpg"), "JPG", 50));
    photo = {};
    const auto big = player::decodePicture(folder.path() + QStringLiteral("movapics/foto.jpg"), kArea);
    EXPECT_EQ(big.natural, QSize(7000, 5000));
    EXPECT_EQ(big.image.size(), QSize(846, 604));
    EXPECT_TRUE(near(big.image.pixelColor(400, 300), QColor(0, 160, 0)));

    // Stored lying on its side: red left, blue right; shown upright: red on top, blue below.
    folder.writeFile(QStringLiteral("movapics/hoch.jpg"), uprightJpeg(halves(400, 200, Qt::red, Qt::blue)));
    const auto upright = player::decodePicture(folder.path() + QStringLiteral("movapics/hoch.jpg"), kArea);
    EXPECT_EQ(upright.natural, QSize(200, 400));
    ASSERT_EQ(upright.image.size(), QSize(200, 400));
    EXPECT_TRUE(near(upright.image.pixelColor(100, 50), Qt::red));
    EXPECT_TRUE(near(upright.image.pixelColor(100, 350), Qt::blue));
}

// JPEG is decoded at the smallest of its cheap reductions (1/2, 1/4, 1/8) that covers the size shown; other
// formats straight to the size shown; nothing smaller than what is shown.
TEST(Pictures, DecodeSizes) {
    const struct {
        QSize natural, target;
        bool jpeg;
        QSize decoded; // invalid: the whole picture
    } cases[] = {
        {{1024, 768}, {804, 604}, true, {}},
        {{2000, 1500}, {805, 604}, true, {1000, 750}},
        {{4000, 3000}, {805, 604}, true, {1000, 750}},
        {{7000, 5000}, {846, 604}, true, {875, 625}},
        {{4001, 3001}, {500, 375}, true, {501, 376}},
        {{1024, 768}, {804, 604}, false, {804, 604}},
        {{500, 380}, {500, 380}, true, {}},
        {{600, 400}, {900, 300}, true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(player::decodeSize(c.natural, c.target, c.jpeg), c.decoded)
            << c.natural.width() << "x" << c.natural.height() << " -> " << c.target.width() << "x"
            << c.target.height() << (c.jpeg ? " jpeg" : "");
    }
}

TEST(Pictures, WhatIsNoPictureGivesNothingAtOnce) {
    ProgramFolder folder;
    const QString pics = folder.path() + QStringLiteral("movapics/");
    ASSERT_EQ(mkfifo(QFile::encodeName(pics + QStringLiteral("rohr.jpg")).constData(), 0600), 0);
    folder.writeFile(QStringLiteral("movapics/kaputt.png"), "kein Bild");
    // A header that declares a picture far larger than any memory (2^30 × 2^30 pixels).
    folder.writeFile(QStringLiteral("movapics/riesig.png"),
                     QByteArray::fromHex("89504E470D0A1A0A0000000D49484452400000004000000008020000"
                                         "00D7F679E9"));
    for (const char* name : {"rohr.jpg", "kaputt.png", "riesig.png", "fehlt.png"}) {
        const auto decoded = player::decodePicture(pics + QString::fromUtf8(name), kArea);
        EXPECT_TRUE(decoded.image.isNull()) << name;
    }
}

// The folder of a show is listed once: a file added in wrong case during the show is found only by the
// next show.
TEST(Pictures, AFolderIsListedOncePerShow) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("Erstes.PNG"), 10, 10);
    PictureFolder pictures(folder.path() + QStringLiteral("movapics/"));
    EXPECT_EQ(pictures.find(QStringLiteral("erstes.png")),
              folder.path() + QStringLiteral("movapics/Erstes.PNG"));
    folder.writePicture(QStringLiteral("Zweites.PNG"), 10, 10);
    EXPECT_EQ(pictures.find(QStringLiteral("zweites.png")),
              folder.path() + QStringLiteral("movapics/zweites.png"));
    pictures.reset(folder.path() + QStringLiteral("movapics/"));
    EXPECT_EQ(pictures.find(QStringLiteral("zweites.png")),
              folder.path() + QStringLiteral("movapics/Zweites.PNG"));
}

class Pipeline : public ::testing::Test {
protected:
    Pipeline() {
        for (int i = 1; i <= 6; ++i)
            folder.writePicture(QStringLiteral("%1.png").arg(i), 100 + i, 50, QColor(i * 40, 0, 0));
        pipeline.newShow(folder.path() + QStringLiteral("movapics/"), kArea);
        pipeline.setPatience(10000);
    }

    static QString key(int i) { return QStringLiteral("%1.png").arg(i); }

    // Waits, bounded, until no decode is running and the finished ones have been taken in.
    void settle() {
        QElapsedTimer clock;
        clock.start();
        while (pipeline.runningCount() > 0 && clock.elapsed() < 10000)
            QTest::qWait(5);
    }

    ProgramFolder folder;
    PicturePipeline pipeline;
};

TEST_F(Pipeline, NeighboursArePreparedAndNothingElseIsKept) {
    for (int i = 1; i <= 6; ++i) {
        const auto shown = pipeline.request(key(i), {});
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->natural, QSize(100 + i, 50));
        QStringList neighbours{key(i + 1)};
        if (i > 1)
            neighbours << key(i - 1);
        pipeline.preload(neighbours);
        settle();
        EXPECT_LE(pipeline.readyCount(), 3);
    }
    // Going back finds the previous picture ready: no decode starts.
    pipeline.setPatience(0);
    const auto back = pipeline.request(key(5), [](const player::PreparedPicture&) { ADD_FAILURE(); });
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels.toImage().pixelColor(0, 0), QColor(200, 0, 0));
}

// Neighbours are handed to the workers only in the next turn of the event loop: a picture asked for before
// then is decoded at once, not after the patience; those no longer wanted by then are never decoded.
TEST_F(Pipeline, APictureAskedForBeforeItsPreparationStartedIsDecodedAtOnce) {
    pipeline.preload({key(1), key(2)});
    pipeline.preload({key(3)}); // 1 and 2 are dropped before they started
    QElapsedTimer clock;
    clock.start();
    const auto shown = pipeline.request(key(3), {});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->natural, QSize(103, 50));
    EXPECT_LT(clock.elapsed(), 5000);
    pipeline.preload({key(4)});
    pipeline.newShow(folder.path() + QStringLiteral("movapics/"), kArea); // 4 never starts
    settle();
    EXPECT_EQ(pipeline.readyCount(), 0);
}

TEST_F(Pipeline, ALatePictureReachesOnlyTheSlideStillOnScreen) {
    pipeline.setPatience(0);
    std::vector<QSize> delivered;
    const auto record = [&](const player::PreparedPicture& p) { delivered.push_back(p.natural); };
    // Asked without patience, the first request may or may not be ready; the second replaces it.
    const auto first = pipeline.request(key(1), record);
    const auto second = pipeline.request(key(2), record);
    settle();
    if (!second) {
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0], QSize(102, 50));
    } else {
        EXPECT_TRUE(delivered.empty());
    }
    (void)first;
}

// However fast the viewer steps, picture and caption on the screen belong to one slide: the slide on the
// screen stays until the picture of the next one is decoded, then both change together.
TEST(SlidePictures, PictureAndCaptionOnTheScreenAreOneSlides) {
    ProgramFolder folder;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};
    QByteArray script;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("%1.png").arg(i + 1);
        folder.writePicture(name, 300 + 200 * i, 200 + 100 * i, colours[i]);
        script += record(name, "12", "", name);
    }
    folder.writeScript(script);
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    w.pictures().setPatience(0);
    const auto centre = [&] {
        return pixelAt(window.grab(), w.Image6.left() + w.Image6.width() / 2,
                       400 + w.Image6.top() + w.Image6.height() / 2);
    };
    const auto check = [&](const char* when) {
        const QColor seen = centre();
        const QString caption = w.Label1.caption();
        for (int i = 0; i < 6; ++i) {
            if (seen == colours[i]) {
                EXPECT_EQ(caption, QStringLiteral("%1.png").arg(i + 1)) << when;
            }
        }
        // Before the first picture of the show is there, neither it nor a caption shows.
        if (std::find(std::begin(colours), std::end(colours), seen) == std::end(colours)) {
            EXPECT_EQ(caption, QString()) << when;
        }
    };
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    check("start");
    for (const int button : {3, 3, 3, 2, 3, 2, 2}) {
        LoadedWindow::click(w.Command5[button]);
        check("step");
    }
    QElapsedTimer clock;
    clock.start();
    while (centre() != colours[w.showModel().slidenr() - 1] && clock.elapsed() < 10000)
        QTest::qWait(5);
    EXPECT_EQ(centre(), colours[w.showModel().slidenr() - 1]);
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("%1.png").arg(w.showModel().slidenr()));
}
