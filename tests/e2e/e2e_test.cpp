// The built program, run as a viewer meets it: on a private X server (Xvfb), clicked with xdotool and
// watched through screenshots of the whole screen (ImageMagick's import). The program runs from a
// program folder of the test's own, with a script and pictures of known size and colour, PDF stand-ins
// and a recording xdg-open first on PATH.
//
// One whole path: the window at its start position, the running-time notice and start prompt, the slide
// show with its playback bar (faster, pause, resume, cancel), both documents, the info window and the
// program's end.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "x_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifndef MOLVEK_DEMO_EXE
#error "MOLVEK_DEMO_EXE must name the built program"
#endif
#ifndef MOLVEK_E2E_OUTPUT_DIR
#error "MOLVEK_E2E_OUTPUT_DIR must name a folder for failure screenshots"
#endif

// Readable values in failure messages.
void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}
void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << "x" << s.height();
}

namespace {

// --- Geometry ----------------------------------------------------------------------------------------

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kOuterWidthTwips = 15360;
constexpr int kOuterHeightTwips = 11340;
constexpr QSize kClientSize(1016, 729);

// The start position: the outer window centred on the usable screen, in whole tens of twips.
constexpr int startTwips(int screenPixels, int outerTwips) {
    return 10 * ((screenPixels * 15 - outerTwips) / 20);
}
static_assert(kScreenWidth * 15 >= kOuterWidthTwips && kScreenHeight * 15 >= kOuterHeightTwips,
              "the screen must hold the window, so the division above floors");

int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

// A rectangle of the client area in twips; both edges are rounded to pixels.
struct TwipRect {
    int left, top, width, height;

    QRect pixels() const {
        const int x = twipsToPixels(left);
        const int y = twipsToPixels(top);
        return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
    }
    QPoint centre() const { return pixels().center(); }
};

// Menu view.
constexpr TwipRect kDemoButton{5895, 5220, 1695, 285};
constexpr TwipRect kBezugButton{5895, 5655, 1695, 285};
constexpr TwipRect kEndeButton{5910, 6090, 1695, 285};
constexpr TwipRect kMolvekPdfButton{5910, 7170, 1800, 290};
constexpr TwipRect kTumoPdfButton{7890, 7170, 1800, 290};
constexpr TwipRect kTitleLabel{8655, 5500, 4605, 465};
constexpr TwipRect kNavyCorner{0, 0, 600, 600};
// Running-time notice and start prompt.
constexpr TwipRect kNotice{8190, 4900, 5640, 1845};
constexpr TwipRect kStartButton{8670, 6260, 2130, 315};
constexpr TwipRect kPromptCancelButton{11130, 6260, 2130, 315};
// Show view: playback bar, show area, caption band.
constexpr TwipRect kStopButton{3570, 40, 1200, 300};
constexpr TwipRect kFasterButton{7530, 40, 1200, 300};
constexpr TwipRect kBarCancelButton{10170, 40, 1200, 300};
constexpr int kShowAreaTop = 400;
constexpr int kShowAreaWidth = 15360;
constexpr int kShowAreaHeight = 9060;
constexpr int kCaptionBandTop = 9500;
constexpr TwipRect kCaptionLabel{8340, kCaptionBandTop - 10, 7005, 1260};
// Info window, in its own client area.
constexpr TwipRect kInfoBackLink{990, 9870, 1725, 375};

// The slide pictures: all of one size, each of its own saturated colour.
constexpr int kSlides = 24;
constexpr QSize kPictureSize(640, 480);

QColor slideColor(int index) {
    return QColor::fromHsv(index * 360 / kSlides, 255, 255);
}

// Where an unscaled picture lands in the client area: its measuring box (the picture plus a 2-pixel
// border on each side) centred in the show area, the picture at the box's top left.
QRect expectedPictureRect() {
    const int boxWidth = (kPictureSize.width() + 4) * 15;
    const int boxHeight = (kPictureSize.height() + 4) * 15;
    const int left = (kShowAreaWidth - boxWidth) / 2;
    const int top = kShowAreaTop + (kShowAreaHeight - boxHeight) / 2;
    return QRect(twipsToPixels(left), twipsToPixels(top), kPictureSize.width(), kPictureSize.height());
}

// --- Colours -----------------------------------------------------------------------------------------

bool near(QRgb pixel, const QColor& want, int tolerance) {
    return std::abs(qRed(pixel) - want.red()) <= tolerance &&
           std::abs(qGreen(pixel) - want.green()) <= tolerance &&
           std::abs(qBlue(pixel) - want.blue()) <= tolerance;
}

// The window ground: navy, with a slightly lighter pattern on it.
bool isNavy(QRgb p) {
    return qRed(p) <= 0x30 && qGreen(p) <= 0x30 && qBlue(p) >= 0x50 && qBlue(p) <= 0xB0;
}
// Text of the running-time notice (#0000FF); nothing else near it is that blue.
bool isNoticeBlue(QRgb p) {
    return qBlue(p) >= 0xF0 && qRed(p) <= 0x40 && qGreen(p) <= 0x40;
}
// Text of "Selbstlaufende DEMO" (#0000C0).
bool isTitleBlue(QRgb p) {
    return qBlue(p) >= 0xA8 && qBlue(p) <= 0xD8 && qRed(p) <= 0x30 && qGreen(p) <= 0x30;
}
// Button bevels and captions, caption text.
bool isDark(QRgb p) {
    return qRed(p) <= 0x30 && qGreen(p) <= 0x30 && qBlue(p) <= 0x30;
}

QString describe(QRgb p) {
    return QStringLiteral("#%1%2%3")
        .arg(qRed(p), 2, 16, QLatin1Char('0'))
        .arg(qGreen(p), 2, 16, QLatin1Char('0'))
        .arg(qBlue(p), 2, 16, QLatin1Char('0'));
}

std::string str(const QString& s) {
    return s.toStdString();
}

// --- The fixture -------------------------------------------------------------------------------------

class MolvekEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing = XSession::missingTools(
            {QStringLiteral("xdotool"), QStringLiteral("xwininfo"), QStringLiteral("import")});
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << str(missing.join(QStringLiteral(", ")));

        ASSERT_TRUE(m_work.isValid());
        makeProgramFolder();
        if (HasFatalFailure())
            return;
        if (!m_x.start(QSize(kScreenWidth, kScreenHeight)))
            FAIL() << "no Xvfb could be started";
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << m_x.report();
        endProcess(m_app);
        if (HasFailure()) {
            std::cerr << "--- program stdout ---\n"
                      << m_app.readAllStandardOutput().toStdString() << "--- program stderr ---\n"
                      << m_app.readAllStandardError().toStdString() << "--- documents opened ---\n"
                      << str(openedDocuments().join(u'\n')) << "\n";
        }
    }

    // A program folder of our own: the built executable, the script, the pictures, two PDF stand-ins;
    // beside it a folder with the recording xdg-open.
    void makeProgramFolder() {
        QDir root(m_work.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("program/movapics")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
        // Canonical, as the program sees its own folder.
        m_programDir = QFileInfo(root.filePath(QStringLiteral("program"))).canonicalFilePath();
        m_binDir = QFileInfo(root.filePath(QStringLiteral("bin"))).canonicalFilePath();
        m_openLog = root.filePath(QStringLiteral("xdg-open.log"));

        const QString exe = m_programDir + QStringLiteral("/molvek_demo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVEK_DEMO_EXE), exe)) << "cannot copy " << MOLVEK_DEMO_EXE;
        ASSERT_TRUE(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));

        QByteArray script;
        for (int i = 0; i < kSlides; ++i) {
            const QString name = QStringLiteral("bild%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
            QImage picture(kPictureSize, QImage::Format_RGB32);
            picture.fill(slideColor(i));
            ASSERT_TRUE(picture.save(m_programDir + QStringLiteral("/movapics/") + name, "PNG"));
            script += QStringLiteral("%1,0,0,12,%2,0,0,0,0,\"Bild Nummer %3\"\r\n")
                          .arg(name, i % 2 == 0 ? QStringLiteral("wahr") : QStringLiteral("falsch"))
                          .arg(i + 1)
                          .toLatin1();
        }
        writeFile(m_programDir + QStringLiteral("/molvek.dmo"), script);
        writeFile(m_programDir + QStringLiteral("/molvek.pdf"), "%PDF-1.4\n%%EOF\n");
        writeFile(m_programDir + QStringLiteral("/tumo.pdf"), "%PDF-1.4\n%%EOF\n");

        const QString opener = m_binDir + QStringLiteral("/xdg-open");
        writeFile(opener,
                  QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n").arg(m_openLog).toLocal8Bit());
        ASSERT_TRUE(QFile::setPermissions(opener, QFile::permissions(opener) | QFile::ExeOwner));
    }

    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << str(path);
        ASSERT_EQ(file.write(bytes), bytes.size()) << str(path);
    }

    void startProgram(const QString& command = {}) {
        QProcessEnvironment env = m_x.environment();
        // The session names no desktop of a known kind, so documents go to xdg-open: ours records them.
        env.insert(QStringLiteral("PATH"),
                   m_binDir + u':' + env.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")));
        m_app.setProcessEnvironment(env);
        // Started from elsewhere: the program finds its files beside its executable.
        m_app.setWorkingDirectory(m_work.path());
        m_app.start(command.isEmpty() ? m_programDir + QStringLiteral("/molvek_demo") : command, {});
        ASSERT_TRUE(m_app.waitForStarted(10000)) << str(m_app.errorString());
    }

    // Saves the last screenshot for a failure message and tells where it went.
    std::string saved(const char* step) const {
        return m_x.keepLastScreenshot(
            QStringLiteral(MOLVEK_E2E_OUTPUT_DIR "/e2e-failure-%1.png").arg(QString::fromLatin1(step)));
    }

    // Pixels of the main window's client area.
    QRgb at(const QImage& image, QPoint client) const { return image.pixel(m_origin + client); }
    QRgb at(const QImage& image, int x, int y) const { return at(image, QPoint(x, y)); }

    int count(const QImage& image, const QRect& client, bool (*match)(QRgb)) const {
        int n = 0;
        const QRect r = client.translated(m_origin).intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += match(image.pixel(x, y)) ? 1 : 0;
        return n;
    }

    // Pixels of the client area that differ between two screenshots.
    int differing(const QImage& a, const QImage& b) const {
        int n = 0;
        const QRect r = QRect(m_origin, kClientSize);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return n;
    }

    // The slide shown in the show area (0-based), or -1 when its middle shows none of them.
    int slideShown(const QImage& image) const {
        const QRgb p = at(image, expectedPictureRect().center());
        for (int i = 0; i < kSlides; ++i)
            if (near(p, slideColor(i), 12))
                return i;
        return -1;
    }

    bool clickClient(const TwipRect& control) { return m_x.click(m_origin + control.centre()); }

    // The main window once it is on screen, found by its title, which starts with "Molvekquell- Demo".
    std::optional<QRect> mainWindowGeometry() {
        const std::optional<QString> id = m_x.waitForWindow(QStringLiteral("^Molvekquell- Demo"));
        if (!id || !windowName(*id).startsWith(QStringLiteral("Molvekquell- Demo")))
            return std::nullopt;
        return m_x.geometry(*id);
    }

    QString windowName(const QString& id) {
        QByteArray out;
        m_x.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, &out);
        return QString::fromUtf8(out).chopped(out.endsWith('\n') ? 1 : 0);
    }

    QStringList openedDocuments() const {
        QFile file(m_openLog);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Whether one xdg-open call asked for the document of that name in our program folder.
    bool asksFor(const QString& call, const QString& document) const {
        const QString path = m_programDir + u'/' + document;
        return call == QUrl::fromLocalFile(path).toString() ||
               call == QUrl::fromLocalFile(path).toEncoded() || call == path;
    }

    QTemporaryDir m_work{QDir::tempPath() + QStringLiteral("/molvek_e2e-XXXXXX")};
    QString m_programDir, m_binDir, m_openLog;
    XSession m_x;
    QProcess m_app;
    QPoint m_origin; // the main window's client area on the screen
};

TEST_F(MolvekEndToEnd, MenuSlideShowDocumentsInfoWindowAndEnd) {
    startProgram();
    ASSERT_FALSE(HasFatalFailure());

    // --- The window appears at its start position, centred on the screen. ---
    const std::optional<QRect> geometry = mainWindowGeometry();
    ASSERT_TRUE(geometry.has_value()) << "no visible main window within 10 s" << saved("window");
    const QPoint expectedOrigin(twipsToPixels(startTwips(kScreenWidth, kOuterWidthTwips)),
                                twipsToPixels(startTwips(kScreenHeight, kOuterHeightTwips)));
    ASSERT_EQ(expectedOrigin, QPoint(128, 134)); // the arithmetic above, for a 1280 × 1024 screen
    EXPECT_EQ(geometry->topLeft(), expectedOrigin) << "window at " << geometry->x() << "," << geometry->y();
    EXPECT_EQ(geometry->size(), kClientSize)
        << "client area " << geometry->width() << "x" << geometry->height();
    m_origin = geometry->topLeft();

    // --- Menu view: navy ground, the title, no notice, no start prompt. ---
    const int cornerPixels = kNavyCorner.pixels().width() * kNavyCorner.pixels().height();
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return count(s, kNavyCorner.pixels(), isNavy) > cornerPixels * 9 / 10 &&
               count(s, kTitleLabel.pixels(), isTitleBlue) > 20 &&
               count(s, kDemoButton.pixels(), isDark) > 20;
    })) << "the menu view did not appear (navy ground, \"Selbstlaufende DEMO\", menu buttons)"
        << saved("menu");
    const QImage menu = m_x.lastScreenshot();
    EXPECT_LT(count(menu, kNotice.pixels(), isNoticeBlue), 5)
        << "notice text before it was asked for" << saved("menu");
    EXPECT_EQ(count(menu, kStartButton.pixels(), isDark), 0)
        << "start prompt before it was asked for" << saved("menu");

    // --- "Demo - Molvekquell": running-time notice in blue and the start prompt. ---
    ASSERT_TRUE(clickClient(kDemoButton));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return count(s, kNotice.pixels(), isNoticeBlue) >= 30 &&
               count(s, kStartButton.pixels(), isDark) > 20 &&
               count(s, kPromptCancelButton.pixels(), isDark) > 20;
    })) << "no blue running-time notice with \"starten\"/\"abbrechen\" after \"Demo - Molvekquell\""
        << saved("notice");
    EXPECT_LT(count(m_x.lastScreenshot(), kTitleLabel.pixels(), isTitleBlue), 5)
        << "\"Selbstlaufende DEMO\" still shown under the notice" << saved("notice");

    // --- "starten": the show view with the first picture, unscaled and centred, and the caption. ---
    ASSERT_TRUE(clickClient(kStartButton));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) { return slideShown(s) == 0; }))
        << "the first slide's colour did not appear in the middle of the show area; seen there: "
        << str(describe(at(m_x.lastScreenshot(), expectedPictureRect().center()))) << saved("first-slide");
    {
        const QImage s = m_x.lastScreenshot();
        const QRect pic = expectedPictureRect();
        const QColor first = slideColor(0);
        for (const QPoint inside : {pic.topLeft() + QPoint(2, 2), pic.topRight() + QPoint(-2, 2),
                                    pic.bottomLeft() + QPoint(2, -2), pic.bottomRight() + QPoint(-2, -2)})
            EXPECT_TRUE(near(at(s, inside), first, 12))
                << "picture missing at client " << inside.x() << "," << inside.y() << ": "
                << str(describe(at(s, inside))) << saved("first-slide");
        // Around the measuring box (picture plus its 4-pixel border): the navy show area.
        const QRect box = pic.adjusted(0, -1, 4, 4);
        for (const QPoint outside :
             {QPoint(box.left() - 3, box.center().y()), QPoint(box.right() + 3, box.center().y()),
              QPoint(box.center().x(), box.top() - 3), QPoint(box.center().x(), box.bottom() + 3)})
            EXPECT_TRUE(isNavy(at(s, outside)))
                << "not the navy show area beside the picture at client " << outside.x() << "," << outside.y()
                << ": " << str(describe(at(s, outside))) << saved("first-slide");
        // Caption band: light orange label with black text.
        const QRect caption = kCaptionLabel.pixels().intersected(QRect(QPoint(0, 0), kClientSize));
        for (const QPoint ground : {caption.bottomRight() + QPoint(-8, -8), caption.center() + QPoint(0, 20)})
            EXPECT_TRUE(near(at(s, ground), QColor(0xFF, 0xC0, 0x80), 12))
                << "caption label ground at client " << ground.x() << "," << ground.y() << ": "
                << str(describe(at(s, ground))) << saved("first-slide");
        EXPECT_GT(count(s, caption, isDark), 20) << "no caption text" << saved("first-slide");
        EXPECT_GT(count(s, kStopButton.pixels(), isDark), 20) << "no playback bar" << saved("first-slide");
    }

    // --- "schneller" five times: the pace goes from 10 s to 1 s and the button hides. ---
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(clickClient(kFasterButton));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return count(s, kFasterButton.pixels(), isDark) == 0;
    })) << "\"schneller\" still shown after five clicks"
        << saved("faster");

    // Slides now follow each other about every second, in order. Each is awaited for at most 6 s,
    // well below the 10 s start pace.
    const auto awaitSlide = [&](int want, int boundMs, std::string* seen) {
        int shown = -1;
        int logged = -2;
        const bool ok = poll(
            [&] {
                shown = slideShown(m_x.screenshot());
                if (shown != logged)
                    *seen += ' ' + (shown < 0 ? std::string("none") : std::to_string(shown + 1));
                logged = shown;
                // Done at the wanted slide, or at any other than the one before it.
                return shown == want || (shown >= 0 && shown != want - 1);
            },
            boundMs);
        return ok && shown == want;
    };
    int current = slideShown(m_x.screenshot());
    ASSERT_GE(current, 0) << saved("pace");
    for (int step = 0; step < 3; ++step) {
        std::string seen;
        ASSERT_TRUE(awaitSlide(current + 1, 6000, &seen))
            << "after slide " << current + 1 << " expected slide " << current + 2
            << " within 6 s; slides seen:" << seen << saved("pace");
        ++current;
    }

    // --- "STOP": the caption turns to "weiter" and the slide stays. ---
    // The caption's middle only (the focus frame lies around it).
    const QRect stopText = kStopButton.pixels().adjusted(6, 6, -6, -6);
    const QImage stopCaption = m_x.lastScreenshot().copy(stopText.translated(m_origin));
    ASSERT_TRUE(clickClient(kStopButton));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return s.copy(stopText.translated(m_origin)) != stopCaption;
    })) << "the \"STOP\" button's caption did not change"
        << saved("stop");
    const int held = slideShown(m_x.lastScreenshot());
    ASSERT_GE(held, 0) << saved("stop");
    {
        int shown = held;
        // A change that must not come: watched for 2.5 s.
        EXPECT_FALSE(poll(
            [&] {
                shown = slideShown(m_x.screenshot());
                return shown != held;
            },
            2500))
            << "the show went on while paused: slide " << held + 1 << " then " << shown + 1 << saved("stop");
    }

    // --- "weiter": the caption is "STOP" again and the next slide comes with it, not a tick later. ---
    ASSERT_TRUE(clickClient(kStopButton));
    {
        int shot = 0, captionBackAt = -1, nextAt = -1;
        std::string seen;
        const bool ok = poll(
            [&] {
                const QImage s = m_x.screenshot();
                ++shot;
                if (captionBackAt < 0 && s.copy(stopText.translated(m_origin)) == stopCaption)
                    captionBackAt = shot;
                const int shown = slideShown(s);
                seen += ' ' + (shown < 0 ? std::string("none") : std::to_string(shown + 1));
                if (nextAt < 0 && shown == held + 1)
                    nextAt = shot;
                return (captionBackAt > 0 && nextAt > 0) ||
                       (shown >= 0 && shown != held && shown != held + 1);
            },
            10000);
        ASSERT_TRUE(ok && captionBackAt > 0 && nextAt > 0)
            << "after \"weiter\" expected the caption \"STOP\" and slide " << held + 2
            << "; slides seen:" << seen.substr(0, 400) << saved("resume");
        EXPECT_LE(nextAt - captionBackAt, 1)
            << "the next slide came only " << nextAt - captionBackAt
            << " screenshots after the caption turned back: \"weiter\" did not show it at once"
            << saved("resume");
        current = held + 1;
        std::string after;
        EXPECT_TRUE(awaitSlide(current + 1, 6000, &after))
            << "the show did not go on after \"weiter\"; slides seen:" << after << saved("resume");
    }

    // --- Bar "abbrechen": back to the menu view as it was at the start. ---
    ASSERT_TRUE(clickClient(kBarCancelButton));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return count(s, kTitleLabel.pixels(), isTitleBlue) > 20 &&
               count(s, kDemoButton.pixels(), isDark) > 20 && slideShown(s) < 0;
    })) << "the menu view did not come back after \"abbrechen\" in the playback bar"
        << saved("cancel");
    const int clientPixels = kClientSize.width() * kClientSize.height();
    EXPECT_LT(differing(m_x.lastScreenshot(), menu), clientPixels / 100)
        << "the menu view differs from the one at the start" << saved("cancel");
    EXPECT_LT(count(m_x.lastScreenshot(), kNotice.pixels(), isNoticeBlue), 5)
        << "notice still shown" << saved("cancel");
    EXPECT_EQ(count(m_x.lastScreenshot(), kStopButton.pixels(), isDark), 0)
        << "playback bar still shown" << saved("cancel");
    const QImage menuAgain = m_x.lastScreenshot();

    // --- The two documents go to the desktop's opener, as file URLs of the program folder. ---
    ASSERT_TRUE(clickClient(kMolvekPdfButton));
    ASSERT_TRUE(poll([&] { return openedDocuments().size() >= 1; }, 10000))
        << "xdg-open was not run for \"pdf-info Molvekquell\"" << saved("pdf");
    ASSERT_TRUE(clickClient(kTumoPdfButton));
    ASSERT_TRUE(poll([&] { return openedDocuments().size() >= 2; }, 10000))
        << "xdg-open was not run for the second document button" << saved("pdf");
    {
        const QStringList calls = openedDocuments();
        ASSERT_EQ(calls.size(), 2) << str(calls.join(u'\n'));
        EXPECT_TRUE(asksFor(calls[0], QStringLiteral("molvek.pdf"))) << "xdg-open " << str(calls[0]);
        EXPECT_TRUE(asksFor(calls[1], QStringLiteral("tumo.pdf"))) << "xdg-open " << str(calls[1]);
    }

    // --- "Bezug": the info window over the main window; "<< zurück" closes it. ---
    ASSERT_TRUE(clickClient(kBezugButton));
    const std::optional<QString> infoWindow = m_x.waitForWindow(QStringLiteral("^     Molvekquell- Demo"));
    ASSERT_TRUE(infoWindow.has_value())
        << "no visible info window titled \"     Molvekquell- Demo...\"" << saved("info");
    const std::optional<QRect> infoGeometry = m_x.geometry(*infoWindow);
    ASSERT_TRUE(infoGeometry.has_value());
    EXPECT_EQ(infoGeometry->topLeft(), m_origin)
        << "info window at " << infoGeometry->x() << "," << infoGeometry->y();
    EXPECT_TRUE(infoGeometry->contains(QRect(m_origin, kClientSize)))
        << "info window " << infoGeometry->width() << "x" << infoGeometry->height()
        << " does not cover the main window";
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return differing(s, menuAgain) > clientPixels / 2;
    })) << "the info window's content did not cover the menu"
        << saved("info");
    {
        // Its background picture: white at the top, blue at the bottom.
        const QImage s = m_x.lastScreenshot();
        const QRgb top = at(s, kClientSize.width() / 4, 250);
        const QRgb bottom = at(s, kClientSize.width() - 60, kClientSize.height() - 30);
        EXPECT_TRUE(qRed(top) > 0xC0 && qGreen(top) > 0xC0 && qBlue(top) > 0xC0)
            << "top of the info window: " << str(describe(top)) << saved("info");
        EXPECT_TRUE(qBlue(bottom) > qRed(bottom) + 0x40 && qBlue(bottom) > 0x80)
            << "bottom of the info window: " << str(describe(bottom)) << saved("info");
    }
    ASSERT_TRUE(m_x.click(infoGeometry->topLeft() + kInfoBackLink.centre()));
    ASSERT_TRUE(poll(
        [&] { return !m_x.visibleWindow(QStringLiteral("^     Molvekquell- Demo")).has_value(); }, 10000))
        << "\"<< zurück\" did not close the info window" << saved("info-close");
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return differing(s, menuAgain) < clientPixels / 100;
    })) << "the menu view did not come back after the info window"
        << saved("info-close");

    // --- "Ende": the program ends with status 0. ---
    ASSERT_TRUE(clickClient(kEndeButton));
    ASSERT_TRUE(m_app.waitForFinished(10000)) << "the program did not end after \"Ende\"" << saved("end");
    EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_app.exitCode(), 0);
}

// The installed command: a link in <prefix>/bin to the program folder under <prefix>/lib, started from
// another folder, finds the bundled demonstration.
TEST_F(MolvekEndToEnd, InstalledCommandRunsTheBundledDemonstration) {
    const QString prefix = m_work.path() + QStringLiteral("/prefix");
    QProcess install;
    install.start(
        QStringLiteral(MOLVEK_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(MOLVEK_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(60000) && install.exitCode() == 0)
        << install.readAllStandardError().toStdString();
    for (const char* file :
         {"bin/molvek_demo", "lib/molvek_demo/molvek_demo", "lib/molvek_demo/molvek.dmo",
          "lib/molvek_demo/molvek.pdf", "lib/molvek_demo/tumo.pdf", "lib/molvek_demo/movapics",
          "share/applications/molvek_demo.desktop", "share/icons/hicolor/32x32/apps/molvek_demo.png"})
        EXPECT_TRUE(QFileInfo::exists(prefix + u'/' + QString::fromLatin1(file))) << file;

    startProgram(prefix + QStringLiteral("/bin/molvek_demo"));
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QRect> geometry = mainWindowGeometry();
    ASSERT_TRUE(geometry.has_value()) << "the installed command showed no window" << saved("installed");
    m_origin = geometry->topLeft();
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return count(s, kDemoButton.pixels(), isDark) > 20;
    })) << "no menu"
        << saved("installed");

    // The bundled script is found: its notice and the start prompt come up.
    ASSERT_TRUE(clickClient(kDemoButton));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return count(s, kNotice.pixels(), isNoticeBlue) >= 30 && count(s, kStartButton.pixels(), isDark) > 20;
    })) << "the installed program did not find its demo script"
        << saved("installed-notice");

    ASSERT_TRUE(clickClient(kEndeButton));
    ASSERT_TRUE(m_app.waitForFinished(10000)) << "the program did not end after \"Ende\"";
    EXPECT_EQ(m_app.exitCode(), 0);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
