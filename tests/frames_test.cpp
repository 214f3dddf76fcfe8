// What the viewer sees of each slide does not depend on how the show got there: the frame of every slide
// (show area and caption band) is the same whether it came by a tick or a button, forward or back, in the
// first show or a later one, in a later loop of an endless show, from a picture prepared ahead or one that
// was still being decoded. The pictures are patterned, so that any resampling or shift shows.
#include "support.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

namespace {

// A picture whose every pixel tells: a one-pixel checkerboard under diagonal colour bands and a frame.
QImage patterned(QSize size, int seed) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int band = ((x + y) / 7 + seed) % 5;
            const int light = (x + y) % 2 ? 40 : 0;
            line[x] =
                qRgb(50 * band + light, (x * 255 / size.width()) ^ light, (y * 255 / size.height()) + seed);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// The slides: pictures that fit, one exactly, and pictures that must be scaled, in PNG and JPEG; the first
// picture comes back after a scaled one.
struct Slide {
    const char* name;
    QSize size;
    const char* caption;
};
const Slide kSlides[] = {
    {"passt.png", {640, 480}, "Ein Bild, das passt"},
    {"breit.png", {2048, 768}, "Ein breites Bild, verkleinert"},
    {"passt.png", {640, 480}, "Dasselbe Bild nach einem verkleinerten"},
    {"genau.png", {1020, 600}, "Genau so groß wie die Fläche"},
    {"foto.jpg", {1024, 768}, "Ein Foto, verkleinert"},
    {"klein.png", {500, 380}, "Ein kleines Bild"},
};
constexpr int kCount = std::size(kSlides);

// The show area and the caption band, in pixels of the client area: from 400 to 10760 twips down.
const QRect kShown(0, 27, 1016, 717 - 27);

using Frames = std::map<int, QImage>;

class SlideFrames : public ::testing::Test {
protected:
    SlideFrames() {
        QByteArray script;
        for (int i = 0; i < kCount; ++i) {
            const Slide& s = kSlides[i];
            const QString path = folder.path() + QStringLiteral("movapics/") + QString::fromLatin1(s.name);
            if (!QFile::exists(path)) {
                EXPECT_TRUE(patterned(s.size, i).save(path, nullptr, 100));
            }
            script += record(QString::fromLatin1(s.name), "12", "", QString::fromUtf8(s.caption));
        }
        folder.writeScript(script);
    }

    // Waits, bounded, until slide n is on the screen whole, and takes its frame.
    static QImage frameOf(LoadedWindow& window, int n) {
        MolvekDemo& w = *window;
        const QString caption = QString::fromUtf8(kSlides[n - 1].caption);
        EXPECT_TRUE(waitFor([&] { return w.Label1.caption() == caption; })) << "slide " << n;
        return window.grab().copy(kShown);
    }

    // Waits, bounded, until no picture is being prepared any more.
    static void settle(LoadedWindow& window) {
        waitFor([&] { return window->pictures().runningCount() == 0; });
        QCoreApplication::processEvents();
    }

    static void start(LoadedWindow& window) {
        LoadedWindow::click(window->Command1[0]);
        LoadedWindow::click(window->Command2[1]);
    }

    // The frames of a show run by its timer, from the start to its last slide.
    static Frames timed(LoadedWindow& window) {
        Frames frames;
        start(window);
        frames[1] = frameOf(window, 1);
        for (int n = 2; n <= kCount; ++n) {
            window->Timer1_Timer();
            frames[n] = frameOf(window, n);
        }
        return frames;
    }

    void expectSame(const Frames& frames, const char* path) {
        for (const auto& [n, frame] : frames) {
            const QImage& expected = reference.at(n);
            int differing = 0;
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x)
                    differing += frame.pixel(x, y) != expected.pixel(x, y);
            }
            EXPECT_EQ(differing, 0) << path << ": slide " << n << " differs in " << differing << " pixels";
        }
    }

    ProgramFolder folder;
    Frames reference;
};

} // namespace

TEST_F(SlideFrames, EverySlideLooksTheSameHoweverTheShowGotThere) {
    {
        LoadedWindow first(folder);
        reference = timed(first);
        // A picture that fits is its own pixels at the centred place, however many came before it.
        for (int n = 1; n <= kCount; ++n) {
            const QSize size = kSlides[n - 1].size;
            if (size.width() > 1020 || size.height() > 600)
                continue;
            const QImage source =
                QImage(folder.path() + QStringLiteral("movapics/") + QString::fromLatin1(kSlides[n - 1].name))
                    .convertToFormat(QImage::Format_RGB32);
            const QPoint at((1024 - size.width() - 4) / 2, (604 - size.height() - 4) / 2);
            // The client area is 1016 pixels wide: a picture 1020 wide shows all but its last 4 columns.
            const QRect visible = QRect(at, size) & reference[n].rect();
            EXPECT_EQ(reference[n].copy(visible).convertToFormat(QImage::Format_RGB32),
                      source.copy(visible.translated(-at)))
                << "slide " << n;
        }

        // The next show, after one that scaled pictures, and its slides stepped to back from the end.
        first->Timer1_Timer();
        first->Timer1_Timer();
        ASSERT_FALSE(first->showModel().running());
        expectSame(timed(first), "second show");
        Frames back;
        for (int n = kCount - 1; n >= 1; --n) {
            LoadedWindow::click(first->Command5[2]);
            back[n] = frameOf(first, n);
        }
        expectSame(back, "back");
    }
    {
        // Forward by button, each picture prepared ahead.
        LoadedWindow window(folder);
        start(window);
        Frames forward;
        forward[1] = frameOf(window, 1);
        for (int n = 2; n <= kCount; ++n) {
            settle(window);
            LoadedWindow::click(window->Command5[3]);
            forward[n] = frameOf(window, n);
        }
        expectSame(forward, "forward, preloaded");
    }
    {
        // Forward by button before anything is prepared: each picture arrives after the click.
        LoadedWindow window(folder);
        window->pictures().setPatience(0);
        LoadedWindow::click(window->Command1[0]);
        LoadedWindow::click(window->Command2[1]);
        Frames cold;
        cold[1] = frameOf(window, 1);
        for (int n = 2; n <= kCount; ++n) {
            LoadedWindow::click(window->Command5[3]);
            cold[n] = frameOf(window, n);
        }
        expectSame(cold, "forward, cold");
    }
    {
        // The second loop of an endless show.
        LoadedWindow window(folder);
        window->showModel().setEndless(true);
        timed(window);
        Frames loop;
        for (int n = 1; n <= kCount; ++n) {
            window->Timer1_Timer();
            loop[n] = frameOf(window, n);
        }
        expectSame(loop, "second loop");
    }
}

// The bundled demonstration: its first slide in a show that follows one that went as far as slide 6.
TEST(BundledFrames, SlideOneIsTheSameInEveryShow) {
    ProgramFolder folder;
    const QDir demo(QStringLiteral(MOLVEK_DEMO_DIR));
    QFile::copy(demo.filePath(QStringLiteral("molvek.dmo")), folder.path() + QStringLiteral("molvek.dmo"));
    for (const QString& name : QDir(demo.filePath(QStringLiteral("movapics"))).entryList(QDir::Files))
        QFile::copy(demo.filePath(QStringLiteral("movapics/") + name),
                    folder.path() + QStringLiteral("movapics/") + name);
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    const QImage first = window.grab().copy(kShown);
    for (int i = 0; i < 5; ++i)
        LoadedWindow::click(w.Command5[3]);
    ASSERT_EQ(w.showModel().slidenr(), 6);
    LoadedWindow::click(w.Command5[6]);
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    EXPECT_TRUE(window.grab().copy(kShown) == first);
}
