// The built program on screens of other kinds than the one it was laid out for: a panel beside the
// work area, a screen smaller than the window, fractional device pixel ratios, and a window manager that
// decorates and closes windows. Each test runs its own Xvfb (and openbox where a window manager is needed),
// reads window properties with xprop and xdotool and pixels with ImageMagick's import.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "x_session.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>

#ifndef MOLVEK_DEMO_EXE
#error "MOLVEK_DEMO_EXE must name the built program"
#endif
#ifndef MOLVEK_E2E_OUTPUT_DIR
#error "MOLVEK_E2E_OUTPUT_DIR must name a folder for failure screenshots"
#endif

namespace {

constexpr QSize kClientSize(1016, 729);
constexpr int kOuterWidthTwips = 15360;
constexpr int kOuterHeightTwips = 11340;

std::string str(const QString& s) {
    return s.toStdString();
}

std::string str(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Where the window's outer rectangle starts, centred in the work area, in whole tens of twips; in pixels.
int centredPixels(int areaStart, int areaSize, int outerTwips) {
    const int twips = areaStart * 15 + 10 * static_cast<int>(std::floor((areaSize * 15 - outerTwips) / 20.0));
    return static_cast<int>(std::lround(twips / 15.0));
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing =
            XSession::missingTools({QStringLiteral("xdotool"), QStringLiteral("xprop"),
                                    QStringLiteral("xwininfo"), QStringLiteral("import")});
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << str(missing.join(QStringLiteral(", ")));
        ASSERT_TRUE(m_work.isValid());
        const QString folder = m_work.path() + QStringLiteral("/program");
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/movapics")));
        m_exe = folder + QStringLiteral("/molvek_demo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVEK_DEMO_EXE), m_exe));
        ASSERT_TRUE(QFile::setPermissions(m_exe, QFile::permissions(m_exe) | QFile::ExeOwner));
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder + QStringLiteral("/movapics/rot.png"), "PNG"));
        QFile script(folder + QStringLiteral("/molvek.dmo"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("rot.png,0,0,12,wahr,0,0,0,0,\"Rotes Bild\"\r\n");
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << "--- program stderr ---\n"
                      << m_app.readAllStandardError().toStdString() << m_x.report();
        endProcess(m_app);
    }

    void startXServer(QSize screen) {
        if (!m_x.start(screen))
            FAIL() << "no Xvfb could be started";
    }

    void startProgram(const QString& screenScale = {}, const QStringList& args = {}) {
        QProcessEnvironment env = m_x.environment();
        if (!screenScale.isEmpty())
            env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), screenScale);
        m_app.setProcessEnvironment(env);
        m_app.start(m_exe, args);
        ASSERT_TRUE(m_app.waitForStarted(10000));
    }

    std::optional<QString> mainWindow() { return m_x.waitForWindow(QStringLiteral("^Molvekquell- Demo")); }
    std::optional<QString> infoWindow() {
        return m_x.waitForWindow(QStringLiteral("^     Molvekquell- Demo"));
    }

    // What a panel's window manager announces on the root window, and Qt reads as the screen's usable area.
    bool setWorkArea(const QRect& area) {
        return m_x.run(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_WORKAREA"),
                        QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"),
                        QStringLiteral("%1, %2, %3, %4")
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())});
    }

    // The client area once a window manager has framed and placed the window: two readings agree.
    std::optional<QRect> settledGeometry(const QString& id, bool managed) {
        std::optional<QRect> last;
        poll([&] {
            if (managed && !property(id, QStringLiteral("_NET_FRAME_EXTENTS")).contains(u'='))
                return false;
            const std::optional<QRect> now = m_x.geometry(id);
            QThread::msleep(100);
            const bool same = now.has_value() && now == m_x.geometry(id);
            last = now;
            return same;
        });
        return last;
    }

    QString property(const QString& id, const QString& name) {
        QByteArray out;
        m_x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, name}, &out);
        return QString::fromLatin1(out).trimmed();
    }

    // The window with its frame: the client area widened by _NET_FRAME_EXTENTS (left, right, top, bottom).
    QRect withFrame(const QString& id, const QRect& client) {
        const QString extents = property(id, QStringLiteral("_NET_FRAME_EXTENTS"));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
        if (!m.hasMatch())
            return client;
        return client.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                               m.captured(4).toInt());
    }

    std::string saved(const char* step) const {
        return m_x.keepLastScreenshot(
            QStringLiteral(MOLVEK_E2E_OUTPUT_DIR "/screens-failure-%1.png").arg(QString::fromLatin1(step)));
    }

    QTemporaryDir m_work{QDir::tempPath() + QStringLiteral("/molvek_screens-XXXXXX")};
    QString m_exe;
    XSession m_x;
    QProcess m_app;
};

bool isDark(QRgb p) {
    return qRed(p) <= 0x30 && qGreen(p) <= 0x30 && qBlue(p) <= 0x30;
}

int countDark(const QImage& image, const QRect& r) {
    int n = 0;
    const QRect inside = r.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += isDark(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// --- A panel beside the work area --------------------------------------------------------------------

struct PanelCase {
    const char* what;
    QSize screen;
    QRect workArea;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.what;
}

class PanelPlacement : public Screens, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelPlacement, CentresTheWindowInTheWorkAreaWhereItLies) {
    const PanelCase& c = GetParam();
    startXServer(c.screen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(setWorkArea(c.workArea));
    startProgram();
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QString> id = mainWindow();
    ASSERT_TRUE(id.has_value()) << "no main window";
    const std::optional<QRect> client = m_x.geometry(*id);
    ASSERT_TRUE(client.has_value());
    EXPECT_EQ(client->size(), kClientSize) << c.what;
    EXPECT_EQ(client->x(), centredPixels(c.workArea.x(), c.workArea.width(), kOuterWidthTwips)) << c.what;
    EXPECT_EQ(client->y(), centredPixels(c.workArea.y(), c.workArea.height(), kOuterHeightTwips)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelPlacement,
                         ::testing::Values(PanelCase{"Top100", QSize(1920, 1080), QRect(0, 100, 1920, 980)},
                                           PanelCase{"Left64", QSize(1920, 1080), QRect(64, 0, 1856, 1080)},
                                           PanelCase{"None", QSize(1280, 1024), QRect(0, 0, 1280, 1024)}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             return std::string(info.param.what);
                         });

// --- The info window under a window manager ----------------------------------------------------------

TEST_F(Screens, InfoWindowIsADialogOfTheMainWindowAndClosingItFreesTheMainWindow) {
    startXServer(QSize(1280, 1024));
    ASSERT_FALSE(HasFatalFailure());
    if (!m_x.startWindowManager())
        GTEST_SKIP() << "openbox is not installed";
    startProgram();
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QString> main = mainWindow();
    ASSERT_TRUE(main.has_value());
    const std::optional<QRect> client = settledGeometry(*main, true);
    ASSERT_TRUE(client.has_value());
    // "Bezug" in the menu.
    const QPoint bezug = client->topLeft() + QPoint(6742 / 15, 5797 / 15);
    ASSERT_TRUE(m_x.click(bezug));
    const std::optional<QString> info = infoWindow();
    ASSERT_TRUE(info.has_value()) << "no info window after \"Bezug\"";

    EXPECT_TRUE(property(*info, QStringLiteral("_NET_WM_WINDOW_TYPE"))
                    .contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")))
        << str(property(*info, QStringLiteral("_NET_WM_WINDOW_TYPE")));
    const QString transient = property(*info, QStringLiteral("WM_TRANSIENT_FOR"));
    EXPECT_TRUE(transient.endsWith(QStringLiteral("0x%1").arg(main->toULongLong(), 0, 16))) << str(transient);
    // No maximize (openbox still offers to minimize a dialog, but takes its main window along).
    const QString allowed = property(*info, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    EXPECT_TRUE(allowed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << str(allowed);
    EXPECT_FALSE(allowed.contains(QStringLiteral("MAXIMIZE"))) << str(allowed);
    ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), *info}));
    EXPECT_TRUE(poll([&] {
        return property(*main, QStringLiteral("WM_STATE")).contains(QStringLiteral("Iconic"));
    })) << "the main window stayed on screen, blocked, under a minimized info window";
    ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"),
                        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), *info}));
    ASSERT_TRUE(
        poll([&] { return property(*main, QStringLiteral("WM_STATE")).contains(QStringLiteral("Normal")); }));

    // Closed by the window manager (openbox closes the active window on Alt+F4): unloaded.
    ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                    QStringLiteral("alt+F4")}));
    ASSERT_TRUE(poll([&] { return m_x.visibleWindows(QStringLiteral("^     Molvekquell- Demo")).isEmpty(); }))
        << "the info window is still there after the window manager closed it";

    // The main window takes clicks again: "Bezug" opens the info window anew.
    ASSERT_TRUE(poll([&] {
        m_x.click(bezug);
        return infoWindow().has_value();
    })) << "the main window stayed blocked";
    EXPECT_EQ(m_app.state(), QProcess::Running);
}

// --- Two monitors, the primary one on the right ----------------------------------------------------

TEST_F(Screens, TheWindowOpensOnTheChosenMonitorOrElseOnThePrimaryOne) {
    if (!XSession::monitorsPossible())
        GTEST_SKIP() << "needs Xorg with its dummy driver, xrandr and gtf, and root";
    const QRect left(0, 0, 1280, 1024);
    const QRect right(1280, 0, 1920, 1080);
    ASSERT_TRUE(m_x.startMonitors({left, right}, 1)) << m_x.report();
    const struct {
        QStringList args;
        QRect monitor;
        bool fills;
    } cases[] = {
        {{}, right, false},
        {{QStringLiteral("--bildschirm=1")}, left, false},
        {{QStringLiteral("--bildschirm=1"), QStringLiteral("--vollbild")}, left, true},
        {{QStringLiteral("--bildschirm=dummy1"), QStringLiteral("--vollbild")}, right, true},
    };
    for (const auto& c : cases) {
        const std::string what = str(c.args.join(u' '));
        startProgram({}, c.args);
        ASSERT_FALSE(HasFatalFailure());
        const std::optional<QString> id = mainWindow();
        ASSERT_TRUE(id.has_value()) << "no main window: " << what;
        std::optional<QRect> client;
        EXPECT_TRUE(poll([&] {
            client = m_x.geometry(*id);
            return client && (c.fills ? *client == c.monitor : c.monitor.contains(*client));
        })) << what
            << ": the window stands at " << (client ? str(*client) : std::string("?"));
        if (!c.fills && client) {
            EXPECT_NEAR(client->center().x(), c.monitor.center().x(), 5)
                << what << ": not centred on its monitor";
        }
        endProcess(m_app);
    }

    // A monitor that is not there is answered with those that are.
    startProgram({}, {QStringLiteral("--bildschirm=9")});
    ASSERT_TRUE(m_app.waitForFinished(10000));
    EXPECT_EQ(m_app.exitCode(), 2);
    const QString said = QString::fromLocal8Bit(m_app.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("„9“")) &&
                said.contains(QStringLiteral("1: DUMMY0, 1280 × 1024 bei 0, 0\n")) &&
                said.contains(QStringLiteral("2: DUMMY1, 1920 × 1080 bei 1280, 0 (Hauptbildschirm)")))
        << str(said);
    startProgram({}, {QStringLiteral("--help")});
    ASSERT_TRUE(m_app.waitForFinished(10000));
    EXPECT_TRUE(QString::fromLocal8Bit(m_app.readAllStandardOutput())
                    .contains(QStringLiteral("Bildschirme (für --bildschirm):\n  1: DUMMY0")));
}

// Moved onto a smaller monitor, the window fits that one; moved back, it has its laid-out size again.
TEST_F(Screens, MovedToAnotherMonitorTheWindowFitsThatOne) {
    if (!XSession::monitorsPossible())
        GTEST_SKIP() << "needs Xorg with its dummy driver, xrandr and gtf, and root";
    const QRect small(0, 0, 800, 600);
    const QRect large(800, 0, 1920, 1080);
    ASSERT_TRUE(m_x.startMonitors({small, large}, 1)) << m_x.report();
    startProgram();
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QString> id = mainWindow();
    ASSERT_TRUE(id.has_value()) << "no main window";
    std::optional<QRect> client;
    const auto standsOn = [&](const QRect& monitor, bool laidOut) {
        return poll([&] {
            client = m_x.geometry(*id);
            return client && monitor.contains(*client) &&
                   (laidOut ? client->size() == kClientSize
                            : client->width() < kClientSize.width() &&
                                  std::abs(client->width() * 729.0 / 1016.0 - client->height()) <= 2.0);
        });
    };
    ASSERT_TRUE(standsOn(large, true)) << (client ? str(*client) : std::string("?"));
    for (const auto& [to, monitor, laidOut] :
         {std::tuple(QPoint(100, 50), small, false), std::tuple(QPoint(1000, 100), large, true)}) {
        ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), *id,
                                                        QString::number(to.x()), QString::number(to.y())}));
        EXPECT_TRUE(standsOn(monitor, laidOut))
            << "moved to " << to.x() << "," << to.y() << ", the window stands at "
            << (client ? str(*client) : std::string("?"));
    }
}

// --- A window manager's frame taller than assumed ---------------------------------------------------

// A desktop panel along the bottom edge: a dock window that reserves its height, as panels announce
// themselves to the window manager.
class BottomPanel {
public:
    BottomPanel(const QString& display, QSize screen, int height)
        : m_x(XOpenDisplay(display.toLocal8Bit().constData())) {
        if (!m_x)
            return;
        const Window root = DefaultRootWindow(m_x);
        m_window =
            XCreateSimpleWindow(m_x, root, 0, screen.height() - height, screen.width(), height, 0, 0, 0);
        Atom dock = XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(m_x, m_window, XInternAtom(m_x, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
        // left, right, top, bottom, then the start and end of each along its edge
        long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screen.width() - 1};
        XChangeProperty(m_x, m_window, XInternAtom(m_x, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
        XMapWindow(m_x, m_window);
        XFlush(m_x);
    }
    ~BottomPanel() {
        if (m_x)
            XCloseDisplay(m_x);
    }
    BottomPanel(const BottomPanel&) = delete;
    BottomPanel& operator=(const BottomPanel&) = delete;

private:
    Display* m_x;
    Window m_window = 0;
};

// With a 40-pixel title bar (a large title font) and a 30-pixel panel on a 1024 × 768 screen, the window
// and its frame lie inside the work area: the window is fitted for the frame really drawn.
TEST_F(Screens, ATallTitleBarAndAPanelLeaveTheWholeWindowInTheWorkArea) {
    const QSize screen(1024, 768);
    startXServer(screen);
    ASSERT_FALSE(HasFatalFailure());
    const QString config = m_work.filePath(QStringLiteral("openbox.xml"));
    QFile rc(config);
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><theme>"
             "<font place=\"ActiveWindow\"><name>DejaVu Sans</name><size>20</size></font>"
             "<font place=\"InactiveWindow\"><name>DejaVu Sans</name><size>20</size></font>"
             "</theme></openbox_config>\n");
    rc.close();
    // The panel is there before the window manager, which takes it in as it starts.
    const BottomPanel panel(m_x.display(), screen, 30);
    if (!m_x.startWindowManager({QStringLiteral("--config-file"), config}))
        GTEST_SKIP() << "openbox is not installed";
    const QRect workArea(0, 0, 1024, 738);
    QByteArray out;
    ASSERT_TRUE(poll([&] {
        return m_x.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")},
                       &out) &&
               out.contains("= 0, 0, 1024, 738");
    })) << "the panel reserved no space: "
        << out.toStdString();
    startProgram();
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QString> id = mainWindow();
    ASSERT_TRUE(id.has_value()) << "no main window";
    std::optional<QRect> outer;
    EXPECT_TRUE(poll([&] {
        const std::optional<QRect> client = settledGeometry(*id, true);
        outer = client ? std::optional(withFrame(*id, *client)) : std::nullopt;
        return outer && workArea.contains(*outer);
    })) << "the window with its frame stands at "
        << (outer ? str(*outer) : std::string("?")) << ", frame "
        << str(property(*id, QStringLiteral("_NET_FRAME_EXTENTS")));
}

// --- Screens smaller than the window, and fractional device pixel ratios ---------------------------

struct SmallScreenCase {
    const char* what;
    QSize screen;      // device pixels
    const char* scale; // QT_SCREEN_SCALE_FACTORS, or empty
};

void PrintTo(const SmallScreenCase& c, std::ostream* os) {
    *os << c.what;
}

class SmallScreen : public Screens, public ::testing::WithParamInterface<SmallScreenCase> {
protected:
    // A point of the client area given in twips, on the screen: the window's content is scaled uniformly.
    QPoint at(const QRect& client, double twipsX, double twipsY) const {
        const double pixelsPerTwip = client.width() / 15240.0;
        return client.topLeft() +
               QPoint(static_cast<int>(twipsX * pixelsPerTwip), static_cast<int>(twipsY * pixelsPerTwip));
    }
    // A control's rectangle with a pixel to spare around it (rounding at the zoom), its bevel included.
    QRect area(const QRect& client, int left, int top, int width, int height) const {
        return QRect(at(client, left, top), at(client, left + width, top + height)).adjusted(-1, -1, 1, 1);
    }
};

TEST_P(SmallScreen, TheWholeWindowWithItsPlaybackBarIsOnTheScreen) {
    const SmallScreenCase& c = GetParam();
    startXServer(c.screen);
    ASSERT_FALSE(HasFatalFailure());
    const bool managed = m_x.startWindowManager();
    startProgram(QString::fromLatin1(c.scale));
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QString> id = mainWindow();
    ASSERT_TRUE(id.has_value()) << "no main window";
    const std::optional<QRect> client = settledGeometry(*id, managed);
    ASSERT_TRUE(client.has_value());
    const QRect screen(QPoint(0, 0), c.screen);
    const QRect outer = withFrame(*id, *client);
    EXPECT_TRUE(screen.contains(outer))
        << "window " << str(outer) << (managed ? " with its frame" : "") << " on a screen of " << str(screen);
    // Scaled uniformly: the client area keeps its proportions.
    EXPECT_NEAR(client->width() * 729.0 / 1016.0, client->height(), 2.0) << str(*client);

    // The demonstration starts, and its playback bar can end it.
    const QRect demo = area(*client, 5895, 5220, 1695, 285);
    const QRect start = area(*client, 8670, 6260, 2130, 315);
    const QRect stop = area(*client, 3570, 40, 1200, 300);
    const QRect cancel = area(*client, 10170, 40, 1200, 300);
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) { return countDark(s, demo) > 10; }))
        << saved("small-menu");
    ASSERT_TRUE(m_x.click(demo.center()));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) { return countDark(s, start) > 10; }))
        << saved("small-prompt");
    ASSERT_TRUE(m_x.click(start.center()));
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return countDark(s, stop) > 10 && countDark(s, cancel) > 10;
    })) << "no playback bar at "
        << str(stop) << " and " << str(cancel) << " in " << str(*client) << ": "
        << countDark(m_x.lastScreenshot(), stop) << ", " << countDark(m_x.lastScreenshot(), cancel)
        << saved("small-show");
    EXPECT_TRUE(screen.contains(cancel)) << str(cancel);
    ASSERT_TRUE(m_x.click(cancel.center()));
    EXPECT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return countDark(s, demo) > 10 && countDark(s, stop) == 0;
    })) << "\"abbrechen\" in the playback bar did not end the show"
        << saved("small-cancel");
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen,
                         ::testing::Values(SmallScreenCase{"S800x600", QSize(800, 600), ""},
                                           SmallScreenCase{"S1920x1080At150", QSize(1920, 1080), "1.5"}),
                         [](const ::testing::TestParamInfo<SmallScreenCase>& info) {
                             return std::string(info.param.what);
                         });

// The menu box's 1-pixel outline at 150 %: each of its four edges is drawn whole.
TEST_F(Screens, MenuBoxOutlineKeepsAllFourEdgesAtOneAndAHalf) {
    startXServer(QSize(2400, 1800));
    ASSERT_FALSE(HasFatalFailure());
    startProgram(QStringLiteral("1.5"));
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QString> id = mainWindow();
    ASSERT_TRUE(id.has_value());
    const std::optional<QRect> client = m_x.geometry(*id);
    ASSERT_TRUE(client.has_value());
    ASSERT_EQ(client->size(), QSize(1524, 1094)) << "the window should fit at its own size";
    // Shape1: 5730, 4605, 8600 × 2415 twips; its pixel edges (382..954, 307..467) at 1.5 device pixels each.
    const double left = client->x() + 382 * 1.5, right = client->x() + 955 * 1.5 - 1;
    const double top = client->y() + 307 * 1.5, bottom = client->y() + 468 * 1.5 - 1;
    ASSERT_TRUE(m_x.waitForScreen([&](const QImage& s) {
        return countDark(s, QRect(QPoint(left, top), QPoint(right, bottom))) > 100;
    })) << saved("outline");
    const QImage s = m_x.lastScreenshot();
    const auto darkNear = [&](double x, double y, bool horizontal) {
        for (int d = -2; d <= 2; ++d) {
            const QPoint p = horizontal ? QPoint(static_cast<int>(x), static_cast<int>(y) + d)
                                        : QPoint(static_cast<int>(x) + d, static_cast<int>(y));
            if (isDark(s.pixel(p)))
                return true;
        }
        return false;
    };
    for (int i = 1; i < 10; ++i) {
        const double x = left + (right - left) * i / 10.0;
        const double y = top + (bottom - top) * i / 10.0;
        EXPECT_TRUE(darkNear(x, top, true)) << "top edge missing at x " << x << saved("outline");
        EXPECT_TRUE(darkNear(x, bottom, true)) << "bottom edge missing at x " << x << saved("outline");
        EXPECT_TRUE(darkNear(left, y, false)) << "left edge missing at y " << y << saved("outline");
        EXPECT_TRUE(darkNear(right, y, false)) << "right edge missing at y " << y << saved("outline");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
