// The built program on a real Wayland compositor: weston, shown through a private Xvfb (weston_session.h),
// with Qt's native Wayland platform. Full screen is switched with F11 from the keyboard, as a viewer
// would, and every state is read from screenshots; the info window's requests to the compositor are read
// from the program's own Wayland log (WAYLAND_DEBUG).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "weston_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#ifndef MOLVEK_DEMO_EXE
#error "MOLVEK_DEMO_EXE must name the built program"
#endif
#ifndef MOLVEK_E2E_OUTPUT_DIR
#error "MOLVEK_E2E_OUTPUT_DIR must name a folder for failure screenshots"
#endif

namespace {

// Larger than the window with its title bar, smaller than twice that: full screen scales the window up.
constexpr QSize kScreen(1280, 1024);
// The slide: a picture of a colour that appears nowhere else, 320 × 240 pixels at zoom 1.
constexpr QRgb kSlideColour = 0xffff0000;
constexpr int kSlidePixels = 320 * 240;

std::string str(const QString& s) {
    return s.toStdString();
}

bool isBlack(QRgb p) {
    return qRed(p) <= 8 && qGreen(p) <= 8 && qBlue(p) <= 8;
}
// The menu's "pdf-info" buttons are light green; nothing else the program shows is green.
bool isGreen(QRgb p) {
    return qGreen(p) >= qRed(p) + 40 && qGreen(p) >= qBlue(p) + 40;
}
// Text of "Selbstlaufende DEMO" in the menu (#0000C0), the info window's addresses and ground.
bool isTitleBlue(QRgb p) {
    return qBlue(p) >= 0xA8 && qBlue(p) <= 0xD8 && qRed(p) <= 0x30 && qGreen(p) <= 0x30;
}

// What a screenshot shows, counted in pixels.
struct Seen {
    int desktop = 0;
    int black = 0;
    int titleBlue = 0;
    int green = 0;
    int slide = 0;

    explicit Seen(const QImage& s) {
        for (int y = 0; y < s.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(s.constScanLine(y));
            for (int x = 0; x < s.width(); ++x) {
                const QRgb p = line[x] | 0xff000000;
                desktop += p == WestonSession::kBackground ? 1 : 0;
                black += isBlack(p) ? 1 : 0;
                titleBlue += isTitleBlue(p) ? 1 : 0;
                green += isGreen(p) ? 1 : 0;
                slide += p == kSlideColour ? 1 : 0;
            }
        }
    }

    std::string describe() const {
        return "desktop " + std::to_string(desktop) + ", black " + std::to_string(black) + ", title blue " +
               std::to_string(titleBlue) + ", green " + std::to_string(green) + ", slide " +
               std::to_string(slide) + " pixels";
    }
};

enum class View { Menu, Show, Info };

// One press of keys (xdotool's names, separated by spaces) and what the screen shows afterwards.
struct Step {
    const char* keys;
    bool fullScreen;
    View view;
};

bool shows(const Seen& seen, const Step& step) {
    const int screen = kScreen.width() * kScreen.height();
    // A frame the compositor shows without the program's picture is black; the program's own frames
    // have no more than a few black pixels (bevels, the pointer).
    if (seen.black > screen / 50)
        return false;
    // In full screen the window covers the desktop; beside the window, the desktop is around it.
    if (step.fullScreen ? seen.desktop > 0 : seen.desktop < screen / 4)
        return false;
    switch (step.view) {
    case View::Menu:
        return seen.titleBlue > 200 && seen.green > 1000 && seen.slide == 0;
    case View::Show:
        // The slide at the window's zoom: its own size beside the desktop, larger in full screen.
        return step.fullScreen ? seen.slide > kSlidePixels * 5 / 4
                               : std::abs(seen.slide - kSlidePixels) < 2000;
    case View::Info:
        return seen.titleBlue > 200 && seen.green == 0 && seen.slide == 0;
    }
    return false;
}

struct FullScreenCase {
    const char* what;
    const char* option; // or nullptr
    std::vector<Step> steps;
};

void PrintTo(const FullScreenCase& c, std::ostream* os) {
    *os << c.what;
}

class OnWeston : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing =
            WestonSession::missingTools({QStringLiteral("xdotool"), QStringLiteral("import")});
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << str(missing.join(QStringLiteral(", ")));
        ASSERT_TRUE(m_work.isValid());
        const QString folder = m_work.path() + QStringLiteral("/program");
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/movapics")));
        m_exe = folder + QStringLiteral("/molvek_demo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVEK_DEMO_EXE), m_exe));
        ASSERT_TRUE(QFile::setPermissions(m_exe, QFile::permissions(m_exe) | QFile::ExeOwner));
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(kSlideColour);
        ASSERT_TRUE(picture.save(folder + QStringLiteral("/movapics/rot.png"), "PNG"));
        QFile script(folder + QStringLiteral("/molvek.dmo"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // A long first slide: the show stays on it for the whole test.
        script.write("rot.png,0,0,120,wahr,0,0,0,0,\"Rotes Bild\"\r\n");
        script.close();
        if (!m_session.start(screenSize()))
            FAIL() << "weston did not come up";
    }

    virtual QSize screenSize() const { return kScreen; }

    void TearDown() override {
        endProcess(m_app);
        if (HasFailure())
            std::cerr << "--- program stderr (last 4000 characters) ---\n"
                      << m_app.readAllStandardError().right(4000).toStdString() << m_session.report();
    }

    void startProgram(const QStringList& args, bool protocolLog = false) {
        QProcessEnvironment env = m_session.environment();
        if (protocolLog)
            env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        m_app.setProcessEnvironment(env);
        m_app.start(m_exe, args);
        ASSERT_TRUE(m_app.waitForStarted(10000));
    }

    bool key(const char* keys) {
        for (const QString& k : QString::fromLatin1(keys).split(u' ', Qt::SkipEmptyParts))
            if (!m_session.x().run(QStringLiteral("xdotool"), {QStringLiteral("key"), k}))
                return false;
        return true;
    }

    std::string saved(const std::string& step) const {
        return m_session.x().keepLastScreenshot(
            QStringLiteral(MOLVEK_E2E_OUTPUT_DIR "/wayland-failure-%1.png")
                .arg(QString::fromStdString(step)));
    }

    // The program's requests to the compositor, from the protocol log of a program that has ended.
    struct Toplevel {
        QString surface;
        QString toplevel;
        QString parent;
        QString geometry; // the last window geometry: "x, y, width, height"
        QString maxSize;
    };
    std::vector<Toplevel> toplevels() {
        std::vector<Toplevel> made;
        const QRegularExpression request(
            QStringLiteral("-> (xdg_surface@\\d+|xdg_toplevel@\\d+)\\.(\\w+)\\((.*)\\)"));
        for (const QString& line : QString::fromLocal8Bit(m_app.readAllStandardError()).split(u'\n')) {
            const QRegularExpressionMatch m = request.match(line);
            if (!m.hasMatch())
                continue;
            const QString object = m.captured(1), name = m.captured(2), args = m.captured(3);
            if (name == u"get_toplevel") {
                made.push_back({object, args.section(u' ', -1), {}, {}, {}});
                continue;
            }
            for (Toplevel& t : made) {
                if (object == t.toplevel && name == u"set_parent")
                    t.parent = args;
                else if (object == t.toplevel && name == u"set_max_size")
                    t.maxSize = args;
                else if (object == t.surface && name == u"set_window_geometry")
                    t.geometry = args;
            }
        }
        return made;
    }

    QTemporaryDir m_work{QDir::tempPath() + QStringLiteral("/molvek_wayland-XXXXXX")};
    QString m_exe;
    WestonSession m_session;
    QProcess m_app;
};

class FullScreenOnWeston : public OnWeston, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenOnWeston, EveryF11ShowsTheWindowsPicture) {
    const FullScreenCase& c = GetParam();
    startProgram(c.option ? QStringList{QString::fromLatin1(c.option)} : QStringList{});
    ASSERT_FALSE(HasFatalFailure());
    // Before the first key: the window as it starts.
    const Step start{"", c.option != nullptr, View::Menu};
    std::vector<Step> steps{start};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::string name = std::string(c.what) + "-" + std::to_string(i);
        ASSERT_TRUE(key(step.keys)) << "xdotool key " << step.keys;
        ASSERT_TRUE(m_session.x().waitForScreen([&](const QImage& s) { return shows(Seen(s), step); }))
            << "step " << i << " (" << (*step.keys ? step.keys : "start") << "): not "
            << (step.fullScreen ? "full screen" : "a window on the desktop") << "; seen "
            << Seen(m_session.x().lastScreenshot()).describe() << saved(name);
    }
    EXPECT_EQ(m_app.state(), QProcess::Running);
}

constexpr bool kFull = true;
constexpr bool kWindowed = false;

INSTANTIATE_TEST_SUITE_P(
    Weston, FullScreenOnWeston,
    ::testing::Values(FullScreenCase{"FromTheWindowTwice",
                                     nullptr,
                                     {{"F11", kFull, View::Menu},
                                      {"F11", kWindowed, View::Menu},
                                      {"F11", kFull, View::Menu},
                                      {"F11", kWindowed, View::Menu}}},
                      FullScreenCase{"AfterVollbild",
                                     "--vollbild",
                                     {{"F11", kWindowed, View::Menu}, {"F11", kFull, View::Menu}}},
                      FullScreenCase{"DuringAShow",
                                     nullptr,
                                     {{"F5", kWindowed, View::Show},
                                      {"F11", kFull, View::Show},
                                      {"F11", kWindowed, View::Show},
                                      {"F11", kFull, View::Show}}},
                      // "Bezug" is the menu's second button; Escape closes the info window, and the keys
                      // reach the main window again.
                      FullScreenCase{"AroundTheInfoWindow",
                                     nullptr,
                                     {{"F11", kFull, View::Menu},
                                      {"Tab Return", kFull, View::Info},
                                      {"Escape", kFull, View::Menu},
                                      {"F5", kFull, View::Show}}}),
    [](const ::testing::TestParamInfo<FullScreenCase>& info) { return std::string(info.param.what); });

// The info window asks the compositor for a window over the main window, and has no title bar of Qt's
// own: that one offers to minimize and maximize any window.
TEST_F(OnWeston, InfoWindowIsAChildOfTheMainWindowWithoutMinimizeOrMaximize) {
    startProgram({}, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_session.x().waitForScreen([&](const QImage& s) {
        return shows(Seen(s), {"", false, View::Menu});
    })) << saved("info-menu");
    ASSERT_TRUE(key("Tab Return"));
    ASSERT_TRUE(m_session.x().waitForScreen([&](const QImage& s) {
        return shows(Seen(s), {"", false, View::Info});
    })) << saved("info");
    endProcess(m_app);
    // The windows in the order they were made (the info window second), with their requests.
    const std::vector<Toplevel> made = toplevels();
    ASSERT_GE(made.size(), 2U) << "the program made no second window";
    const Toplevel& info = made[1];
    EXPECT_EQ(info.parent, made[0].toplevel) << "the info window is not the main window's child";
    // Its window is exactly what the program laid out: no frame of Qt's around it.
    EXPECT_EQ(info.geometry, QStringLiteral("0, 0, ") + info.maxSize)
        << "window geometry " << str(info.geometry) << ", laid out " << str(info.maxSize);
}

// The help and an unknown --bildschirm name the compositor's outputs as Qt does, before and after Qt
// started.
TEST_F(OnWeston, HelpAndAnUnknownMonitorNameTheCompositorsOutputs) {
    const QString output = QStringLiteral("1: screen0, %1 × %2 bei 0, 0 (Hauptbildschirm)\n")
                               .arg(kScreen.width())
                               .arg(kScreen.height());
    startProgram({QStringLiteral("--help")});
    ASSERT_TRUE(m_app.waitForFinished(10000));
    const QString help = QString::fromLocal8Bit(m_app.readAllStandardOutput());
    EXPECT_TRUE(help.contains(QStringLiteral("Bildschirme (für --bildschirm):\n  ") + output)) << str(help);
    startProgram({QStringLiteral("--bildschirm=9")});
    ASSERT_TRUE(m_app.waitForFinished(10000));
    EXPECT_EQ(m_app.exitCode(), 2);
    const QString said = QString::fromLocal8Bit(m_app.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("„9“")) && said.contains(output)) << str(said);
}

// On an output smaller than the window, where Wayland tells no work area, the window is scaled down until
// all of it, Qt's title bar included, lies on the output.
class SmallOutput : public OnWeston, public ::testing::WithParamInterface<QSize> {
protected:
    QSize screenSize() const override { return GetParam(); }
};

TEST_P(SmallOutput, TheWholeWindowWithItsTitleBarIsOnTheOutput) {
    const QSize output = GetParam();
    startProgram({}, true);
    ASSERT_FALSE(HasFatalFailure());
    // The window's rows and columns: those with more than a pointer's worth of other pixels than the desktop.
    QRect window;
    const auto windowOn = [&](const QImage& s) {
        std::vector<int> rows(s.height()), columns(s.width());
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if ((s.pixel(x, y) | 0xff000000) != WestonSession::kBackground)
                    ++rows[y], ++columns[x];
        const auto span = [](const std::vector<int>& counts) {
            const auto first = std::find_if(counts.begin(), counts.end(), [](int n) { return n > 32; });
            const auto last = std::find_if(counts.rbegin(), counts.rend(), [](int n) { return n > 32; });
            return first == counts.end()
                       ? std::pair(0, -1)
                       : std::pair(int(first - counts.begin()), int(counts.rend() - last) - 1);
        };
        const auto [top, bottom] = span(rows);
        const auto [left, right] = span(columns);
        window = QRect(QPoint(left, top), QPoint(right, bottom));
        // The menu's green buttons show once it is painted.
        return Seen(s).green > 500;
    };
    ASSERT_TRUE(m_session.x().waitForScreen(windowOn)) << saved("small-output");
    // The window as it stands once the refit for the title bar has been drawn.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(m_session.x().waitForScreen(windowOn));
    endProcess(m_app);
    const std::vector<Toplevel> made = toplevels();
    ASSERT_FALSE(made.empty());
    const QStringList geometry = made[0].geometry.split(QStringLiteral(", "));
    ASSERT_EQ(geometry.size(), 4) << str(made[0].geometry);
    const QSize asked(geometry[2].toInt(), geometry[3].toInt());
    EXPECT_TRUE(asked.width() <= output.width() && asked.height() <= output.height())
        << "the window is " << asked.width() << " × " << asked.height() << " pixels";
    EXPECT_EQ(window.size(), asked) << "on the output: " << window.width() << " × " << window.height()
                                    << " at " << window.x() << ", " << window.y() << saved("small-output");
}

INSTANTIATE_TEST_SUITE_P(Weston, SmallOutput, ::testing::Values(QSize(800, 600), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
