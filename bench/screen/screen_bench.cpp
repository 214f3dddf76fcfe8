// The screen benchmark: molvek_demo and its peers as a viewer meets them, on a private X server (Xvfb).
// The runner drives each program from outside with XTEST input, sees what reaches the screen through
// X DAMAGE notifications and frame-buffer reads, and reads CPU time, wake-ups and memory from /proc.
// Runs are interleaved (molvek_demo and its floors, feh, nsxiv, in turn) and every figure is printed with
// its ratio to a peer or floor measured in the same run: absolute times drift with the machine's load,
// ratios much less. After the window on a 1280x1024 screen come the stand rows: full screen on 1920x1080
// and 3840x2160 screens.
//
// molvek_screen_bench [--quick] [--runs N] [--ticks N] [--starts N] [--no-peers] [--no-stand] [--no-window]
//                     [--display N] [--keep] [--verbose]
//   --quick     one run with few samples, for a smoke test; --runs N: N interleaved runs (3)
//   --starts N  only start-up: N launches each of molvek_demo and its two window floors, in turn
//   --no-peers  leaves feh and nsxiv out; --no-stand, --no-window: leave the full-screen rows, or those
//               in a window, out
//   --display N runs the X servers on display :N (one after another); otherwise each picks a free one
//   --keep      keeps the folder of pictures and logs; --verbose: prints every sample as it is taken

#include "pictures.h"
#include "proc_figures.h"
#include "xscreen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef MOLVEK_DEMO_EXE
#error "MOLVEK_DEMO_EXE must name the built program"
#endif
#ifndef BARE_WINDOW_EXE
#error "BARE_WINDOW_EXE must name the bare Qt window"
#endif
#ifndef MENU_CONTENT_WINDOW_EXE
#error "MENU_CONTENT_WINDOW_EXE must name the menu-content window"
#endif
#ifndef ARTWORK_DIR
#error "ARTWORK_DIR must name the program's artwork folder"
#endif
#ifndef FLOOR_VIEWER_EXE
#error "FLOOR_VIEWER_EXE must name the floor viewer"
#endif

namespace fs = std::filesystem;
using namespace screen;

namespace {

// --- Settings ----------------------------------------------------------------------------------------

struct Settings {
    int runs = 3;
    int cycles = 4;      // step cycles per session; the first warms up, each makes five slide changes
    int ticks = 4;       // timed ticks watched per session
    int growthWarm = 50; // slides before the memory growth is taken as the base
    int growthSlides = 2000;
    int settleMs = 400; // least pause after a slide is painted, time for a program to prepare the next one
    int demoRecords = 10000;
    int startsOnly = 0; // > 0: only this many start-ups of each, nothing else
    bool keep = false;
    bool peers = true;   // feh and nsxiv, where installed
    bool window = true;  // the rows in a window
    bool stand = true;   // the full-screen rows
    std::string display; // the X servers' display number, or empty: each picks a free one
};

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kWindowScreen{1280, 1024};
constexpr ScreenSize kStandScreens[] = {{1920, 1080}, {3840, 2160}};
// The stand's pictures: the size the author's guide gives for a 4K screen, drawn as photographs.
constexpr ScreenSize kStandPicture{3000, 1800};
constexpr Rgb kRootColor{255, 0, 255};
constexpr int kPeerWidth = 1020; // peers show pictures in a window of molvek_demo's show area
constexpr int kPeerHeight = 600;
constexpr int kTickMs = 1000;
constexpr double kPaintTimeoutMs = 15000;

// molvek_demo's client area and the places a viewer clicks, in client pixels at zoom 1 (15 twips to a
// pixel). In full screen the client area is zoomed to fit the screen and centred on it.
constexpr int kClientWidth = 1016;
constexpr int kClientHeight = 729;
struct Point {
    int x, y;
};
constexpr Point twips(int left, int top, int width, int height) {
    return {(left + width / 2) / 15, (top + height / 2) / 15};
}
constexpr Point kDemoButton = twips(5895, 5220, 1695, 285);
constexpr Point kStartButton = twips(8670, 6260, 2130, 315);
constexpr Point kBackButton = twips(4950, 40, 1200, 300);
constexpr Point kForwardButton = twips(6240, 40, 1200, 300);
constexpr Point kFasterButton = twips(7530, 40, 1200, 300);
constexpr Point kShowCentre{15360 / 2 / 15, (400 + 9060 / 2) / 15};
constexpr Rect kNotice{8190 / 15, 4900 / 15, 5640 / 15, 1845 / 15};

bool isNavy(Rgb p) {
    return p.r <= 0x30 && p.g <= 0x30 && p.b >= 0x50 && p.b <= 0xB0;
}
bool isNoticeBlue(Rgb p) {
    return p.b >= 0xF0 && p.r <= 0x40 && p.g <= 0x40;
}

// --- Figures -----------------------------------------------------------------------------------------

// Samples by viewer and figure, e.g. figures["molvek"]["step 1024 first"].
std::map<std::string, std::map<std::string, std::vector<double>>> figures;
bool verbose = false;

void record(const std::string& viewer, const std::string& figure, double value) {
    figures[viewer][figure].push_back(value);
    if (verbose) {
        std::printf("  %-8s %-22s %10.2f\n", viewer.c_str(), figure.c_str(), value);
        std::fflush(stdout);
    }
}

std::optional<double> median(const std::string& viewer, const std::string& figure) {
    const auto v = figures.find(viewer);
    if (v == figures.end())
        return std::nullopt;
    const auto f = v->second.find(figure);
    if (f == v->second.end() || f->second.empty())
        return std::nullopt;
    std::vector<double> s = f->second;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

size_t sampleCount(const std::string& viewer, const std::string& figure) {
    const auto v = figures.find(viewer);
    if (v == figures.end())
        return 0;
    const auto f = v->second.find(figure);
    return f == v->second.end() ? 0 : f->second.size();
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- Processes ---------------------------------------------------------------------------------------

class Child {
public:
    Child(const std::vector<std::string>& argv, const std::string& display, const std::string& log,
          const std::string& workDir) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        m_started = nowMs();
        m_pid = fork();
        if (m_pid == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(out, 1);
            dup2(out, 2);
            const int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            if (chdir(workDir.c_str()) != 0)
                _exit(126);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            // A desktop of no known kind and one pixel per device pixel, as in the end-to-end tests.
            for (const char* name :
                 {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "WAYLAND_DISPLAY",
                  "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                  "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
                unsetenv(name);
            // No session bus for anyone: molvek_demo connects to none when there is no desktop session,
            // and a floor that looked for one (or had one started) would pay 9 to 13 ms more to start.
            setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
            execvp(args[0], args.data());
            _exit(127);
        }
        if (m_pid < 0)
            throw Failure("cannot start " + argv[0]);
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }
    double started() const { return m_started; }
    bool running() { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }
    void stop() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 200 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
            usleep(10000);
        if (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    double m_started = 0;
};

// Xvfb with one screen of `size`, on the display the caller gives or on a free one of a private range,
// :2000 to :2999, away from the displays desktops and test runners take (:0, :99). A display is claimed by
// binding its socket, so runs side by side never take the same one; a taken one makes Xvfb exit, and the
// next is tried. Xvfb writes the display number to a pipe once it accepts clients (-displayfd).
class XServer {
public:
    XServer(ScreenSize size, const std::string& display) {
        const int attempts = display.empty() ? 20 : 3;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const std::string wanted =
                ":" + (display.empty() ? std::to_string(2000 + (getpid() + attempt * 37) % 1000) : display);
            int pipeFds[2];
            if (pipe(pipeFds) != 0)
                throw Failure("pipe");
            m_pid = fork();
            if (m_pid == 0) {
                close(pipeFds[0]);
                const int null = open("/dev/null", O_RDWR);
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
                const std::string fd = std::to_string(pipeFds[1]);
                const std::string geometry =
                    std::to_string(size.width) + "x" + std::to_string(size.height) + "x24";
                std::vector<const char*> args = {"Xvfb", wanted.c_str()};
                for (const char* a :
                     {"-screen", "0", geometry.c_str(), "-nolisten", "tcp", "-displayfd", fd.c_str()})
                    args.push_back(a);
                args.push_back(nullptr);
                execvp("Xvfb", const_cast<char* const*>(args.data()));
                _exit(127);
            }
            close(pipeFds[1]);
            // The number ends with a line end; the pipe stays open until then, or Xvfb dies of EPIPE.
            std::string number;
            char c = 0;
            while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
                number += c;
            close(pipeFds[0]);
            if (c == '\n' && !number.empty()) {
                m_display = ":" + number;
                return;
            }
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            if (!display.empty())
                usleep(500000); // the last server on this display may still be going
        }
        throw Failure(display.empty()
                          ? "no Xvfb could be started (is the xvfb package installed?)"
                          : "no Xvfb could be started on display :" + display + " (is it taken?)");
    }
    ~XServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = rest.find(':', start);
        const std::string dir =
            rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

// --- Viewers -----------------------------------------------------------------------------------------

// The floors: Empty, an empty Qt window; MenuContent, a Qt window that draws the menu's kind of content;
// Floor, the smooth floor viewer; Put, the put floor viewer (every slide prepared before it starts).
enum class Kind { Molvek, Empty, MenuContent, Feh, Nsxiv, Floor, Put };

struct Viewer {
    Kind kind;
    std::string name;
};

// One program on screen, driven as a viewer drives it.
class Session {
public:
    Session(XScreen& x, const Viewer& viewer, const std::vector<std::string>& argv,
            const std::string& display, const std::string& log, const std::string& workDir)
        : m_x(x), m_viewer(viewer) {
        m_x.drain();
        m_child = std::make_unique<Child>(argv, display, log, workDir);
    }

    pid_t pid() const { return m_child->pid(); }
    double started() const { return m_child->started(); }
    const Rect& window() const { return m_window; }
    double zoom() const { return m_zoom; }

    // Waits for the program's window of `width` × `height` pixels (other windows it maps, such as one that
    // measures the screen, are passed over) and for `shows` on it; returns the time.
    double waitForWindow(int width, int height, const std::function<bool()>& shows, const char* what) {
        const auto painted = m_x.waitUntil(
            [&] {
                if (m_window.width == 0) {
                    for (const XScreen::Mapped& m : m_x.mapped())
                        if (m.geometry.width == width && m.geometry.height == height) {
                            m_window = m.geometry;
                            break;
                        }
                    if (m_window.width == 0)
                        return false;
                    // molvek_demo's client area, zoomed to fit a full-screen window and centred on it.
                    m_zoom = std::min(double(width) / kClientWidth, double(height) / kClientHeight);
                    m_clientLeft = (width - static_cast<int>(std::lround(kClientWidth * m_zoom))) / 2;
                    m_clientTop = (height - static_cast<int>(std::lround(kClientHeight * m_zoom))) / 2;
                }
                return shows();
            },
            kPaintTimeoutMs);
        if (!painted) {
            std::string seen;
            for (const XScreen::Mapped& m : m_x.mapped())
                seen += " " + std::to_string(m.geometry.width) + "x" + std::to_string(m.geometry.height);
            throw Failure(m_viewer.name + ": " + what + " not on screen within 15 s (windows mapped:" +
                          (seen.empty() ? " none" : seen) + ")");
        }
        return *painted;
    }

    Point client(Point p) const {
        return {m_window.x + m_clientLeft + static_cast<int>(std::lround(p.x * m_zoom)),
                m_window.y + m_clientTop + static_cast<int>(std::lround(p.y * m_zoom))};
    }
    Rect client(Rect r) const {
        const Point at = client(Point{r.x, r.y});
        return {at.x, at.y, static_cast<int>(std::lround(r.width * m_zoom)),
                static_cast<int>(std::lround(r.height * m_zoom))};
    }

    // Where the middle of a slide is: molvek_demo's show area, a peer's window.
    Point slideCentre() const {
        if (m_viewer.kind == Kind::Molvek)
            return client(kShowCentre);
        return {m_window.x + m_window.width / 2, m_window.y + m_window.height / 2};
    }

    // Whether slide `number` is on screen: the middle and four points 20 pixels around it.
    bool showsSlide(int number) {
        const Point c = slideCentre();
        const Pixels p = m_x.grab({c.x - 24, c.y - 24, 49, 49});
        const Rgb want = slideColor(number);
        for (const Point d : {Point{0, 0}, Point{-20, 0}, Point{20, 0}, Point{0, -20}, Point{0, 20}})
            if (!near(p.mean(c.x + d.x, c.y + d.y, 2), want, 40))
                return false;
        return true;
    }

    double waitForSlide(int number) {
        const auto painted = m_x.waitUntil([&] { return showsSlide(number); }, kPaintTimeoutMs);
        if (!painted)
            throw Failure(m_viewer.name + ": slide " + std::to_string(number) + " not on screen within 15 s");
        return *painted;
    }

    double clickClient(Point p, int holdMs = 25) {
        const Point s = client(p);
        return m_x.click(s.x, s.y, holdMs);
    }

    // A step forward or back as this viewer takes it: molvek_demo's buttons or keys, the peers' keys
    // (molvek_demo's keys are the same).
    double step(bool forward, bool byKey = false, int holdMs = 25) {
        if (m_viewer.kind == Kind::Molvek && !byKey)
            return clickClient(forward ? kForwardButton : kBackButton, holdMs);
        return m_x.key(forward ? "n" : "p");
    }

    // Keyboard focus follows the pointer on a server with no window manager.
    void pointInto() {
        const Point c = slideCentre();
        m_x.movePointer(c.x, c.y);
        m_x.idle(50);
    }

    void stop() { m_child->stop(); }

private:
    XScreen& m_x;
    Viewer m_viewer;
    std::unique_ptr<Child> m_child;
    Rect m_window;
    double m_zoom = 1;
    int m_clientLeft = 0, m_clientTop = 0;
};

// --- The benchmark -----------------------------------------------------------------------------------

class Bench {
public:
    // `screen`: the X server's screen; `stand`: molvek_demo and the peers full screen on it.
    Bench(const Settings& settings, const std::string& work, const std::string& display, ScreenSize screen,
          bool stand)
        : m_settings(settings), m_work(work), m_display(display), m_screen(screen), m_stand(stand),
          m_x(display) {
        m_x.setRootColor(kRootColor);
        m_x.movePointer(screen.width - 1, screen.height - 1);
    }

    // The figures' names on this screen: "step 1024 first" in the window, "stand1080 key" full screen.
    std::string standName() const { return "stand" + std::to_string(m_screen.height); }

    void prepare(const std::string& size, int width, int height, int slides) {
        const std::string pictures = m_work + "/pictures" + size;
        // Screen pictures at the size the show was made for, a camera's photographs at the large sizes.
        if (!fs::exists(pictures))
            writeColorPictures(pictures, width, height, width > 2000 ? Style::Photograph : Style::Screenshot);
        m_steps[size] = makeFolder(m_work + "/steps" + size + (m_stand ? standName() : ""), MOLVEK_DEMO_EXE,
                                   pictures, slides, true);
    }

    // The long scripts (memory growth, the Demo click with many records), over the pictures of `size`.
    void prepareLongScripts(const std::string& size) {
        const std::string pictures = m_work + "/pictures" + size;
        m_growth = makeFolder(m_work + "/growth", MOLVEK_DEMO_EXE, pictures,
                              m_settings.growthWarm + m_settings.growthSlides + 4, false);
        m_demo = makeFolder(m_work + "/demo", MOLVEK_DEMO_EXE, pictures, m_settings.demoRecords, false);
    }

    std::vector<std::string> command(const Viewer& v, const Folder& folder, bool ticking) const {
        std::vector<std::string> argv;
        const std::string geometry = std::to_string(kPeerWidth) + "x" + std::to_string(kPeerHeight);
        const std::string seconds = std::to_string(kTickMs / 1000);
        switch (v.kind) {
        case Kind::Molvek:
            if (m_stand)
                return {folder.program, "--vollbild"};
            return {folder.program};
        case Kind::Empty:
            return {BARE_WINDOW_EXE};
        case Kind::MenuContent:
            return {MENU_CONTENT_WINDOW_EXE, ARTWORK_DIR};
        case Kind::Feh:
            argv = {"feh", "--scale-down", "--no-menus"};
            if (m_stand)
                argv.push_back("-F");
            else
                argv.insert(argv.end(), {"-g", geometry});
            if (ticking)
                argv.insert(argv.end(), {"--slideshow-delay", seconds});
            break;
        case Kind::Nsxiv:
            argv = {"nsxiv", "-b", "-s", "d"};
            // -f asks a window manager for full screen; with none, the window is given the screen's size.
            if (m_stand)
                argv.insert(
                    argv.end(),
                    {"-f", "-g", std::to_string(m_screen.width) + "x" + std::to_string(m_screen.height)});
            else
                argv.insert(argv.end(), {"-g", geometry});
            if (ticking)
                argv.insert(argv.end(), {"-S", seconds});
            break;
        case Kind::Floor:
        case Kind::Put:
            argv = {FLOOR_VIEWER_EXE, m_stand ? "screen" : geometry};
            if (v.kind == Kind::Put)
                argv.push_back("--prepared");
            if (ticking)
                argv.insert(argv.end(), {"-d", std::to_string(kTickMs)});
            break;
        }
        argv.insert(argv.end(), folder.slides.begin(), folder.slides.end());
        return argv;
    }

    std::unique_ptr<Session> launch(const Viewer& v, const Folder& folder, bool ticking) {
        return std::make_unique<Session>(m_x, v, command(v, folder, ticking), m_display,
                                         m_work + "/" + v.name + ".log", m_work);
    }

    // The size of a program's window: molvek_demo's client area, or the screen when full screen.
    ScreenSize windowSize() const { return m_stand ? m_screen : ScreenSize{kClientWidth, kClientHeight}; }

    // molvek_demo up to its painted menu; records the start figure.
    std::unique_ptr<Session> startMolvek(const Viewer& v, const Folder& folder) {
        auto s = launch(v, folder, false);
        const ScreenSize size = windowSize();
        const double painted = s->waitForWindow(
            size.width, size.height,
            [&] {
                const Point corner = s->client(Point{20, 20});
                const Point button = s->client(kDemoButton);
                const Point far = s->client(Point{kClientWidth - 5, kClientHeight - 5});
                const Pixels p = m_x.grab(s->window());
                return isNavy(p.mean(corner.x, corner.y, 3)) && !(p.at(button.x, button.y) == kRootColor) &&
                       !(p.at(far.x, far.y) == kRootColor);
            },
            "the painted menu");
        record(v.name, m_stand ? standName() + " start" : "start", painted - s->started());
        return s;
    }

    // "Demo - Molvekquell" until the running-time notice is painted.
    double demoClick(Session& s) {
        const Rect notice = s.client(kNotice);
        const double sent = s.clickClient(kDemoButton);
        const auto painted = m_x.waitUntil([&] { return m_x.grab(notice).count(notice, isNoticeBlue) >= 30; },
                                           kPaintTimeoutMs);
        if (!painted)
            throw Failure("molvek: no running-time notice within 15 s of \"Demo - Molvekquell\"");
        return *painted - sent;
    }

    // One of the two window floors up to its first paint; records its start and, settled, its peak memory.
    void windowFloor(const Viewer& v) {
        auto s = launch(v, m_steps["1024"], false);
        const double painted = s->waitForWindow(
            kClientWidth, kClientHeight,
            [&] {
                const Rect& w = s->window();
                const Pixels p = m_x.grab(w);
                for (const Point d :
                     {Point{w.width / 2, w.height / 2}, Point{5, 5}, Point{w.width - 5, w.height - 5}})
                    if (p.at(w.x + d.x, w.y + d.y) == kRootColor)
                        return false;
                return true;
            },
            "the window");
        record(v.name, "start", painted - s->started());
        settle(s->pid());
        record(v.name, "hwm", statusKiB(s->pid(), "VmHWM") / 1024.0);
    }

    // After a paint: the least pause, and then until the program has used no CPU for 100 ms (at most 3 s
    // in all), so a program that prepares slides in the background has finished even on a loaded machine.
    void settle(pid_t pid) {
        const double until = nowMs() + 3000;
        m_x.idle(m_settings.settleMs);
        uint64_t cpu = allThreads(pid).cpuNs;
        double quietSince = nowMs();
        while (nowMs() < until && nowMs() - quietSince < 100) {
            m_x.idle(10);
            const uint64_t now = allThreads(pid).cpuNs;
            if (now != cpu) {
                cpu = now;
                quietSince = nowMs();
            }
        }
    }

    // A peer or floor launched, up to its first slide on screen (its window fills the screen at a stand);
    // returns the time that slide was painted.
    double launchToFirstSlide(const Viewer& v, const Folder& folder, bool ticking,
                              std::unique_ptr<Session>& s) {
        s = launch(v, folder, ticking);
        const ScreenSize size = m_stand ? m_screen : ScreenSize{kPeerWidth, kPeerHeight};
        return s->waitForWindow(
            size.width, size.height, [&] { return s->showsSlide(1); }, "the first slide");
    }

    // Timed ticks after the steps: molvek_demo in the same session at a faster pace, the others in a launch
    // of their own that advances by itself.
    void timedTicks(const Viewer& v, std::unique_ptr<Session>& s, const Folder& folder,
                    const std::string& figure, int& shown) {
        if (v.kind == Kind::Molvek) {
            fasterAndTicks(v, *s, figure, shown);
            return;
        }
        s->stop();
        const double shownAt = launchToFirstSlide(v, folder, true, s);
        ticks(v, *s, figure, 1, shownAt);
    }

    // The timed ticks, and the peak memory of the show: molvek_demo's up to its return to the menu (the key
    // Escape cancels the show), where the menu's artwork is read again while the show's pictures may
    // still be held; the others' before the ticks, which they run in a launch of their own.
    void showPeak(const Viewer& v, std::unique_ptr<Session>& s, const Folder& folder,
                  const std::string& tickFigure, int& shown, const std::string& peakFigure) {
        const bool toMenu = v.kind == Kind::Molvek;
        if (!toMenu)
            record(v.name, peakFigure, statusKiB(s->pid(), "VmHWM") / 1024.0);
        timedTicks(v, s, folder, tickFigure, shown);
        if (toMenu) {
            m_x.key("Escape");
            settle(s->pid());
            record(v.name, peakFigure, statusKiB(s->pid(), "VmHWM") / 1024.0);
        }
    }

    // The program started and its first slide on screen, settled; molvek_demo from its menu.
    std::unique_ptr<Session> firstSlide(const Viewer& v, const Folder& folder) {
        std::unique_ptr<Session> s;
        if (v.kind == Kind::Molvek) {
            s = startMolvek(v, folder);
            if (!m_stand) {
                settle(s->pid());
                record(v.name, "hwm menu", statusKiB(s->pid(), "VmHWM") / 1024.0);
            }
            const double notice = demoClick(*s);
            if (!m_stand)
                record(v.name, "demo small", notice);
            s->clickClient(kStartButton);
            s->waitForSlide(1);
        } else {
            launchToFirstSlide(v, folder, false, s);
            s->pointInto();
        }
        settle(s->pid());
        return s;
    }

    // Steps through slides in cycles, the first of which warms up (the heap grows, code is paged in): its
    // CPU per change is recorded apart from the steady state of the others. `cycle` makes the changes of
    // one cycle through `go(to, figure, byKey, settle)` and returns their number.
    using Go = std::function<void(int to, const std::string& figure, bool byKey, bool settle)>;
    void cycles(const Viewer& v, Session& s, int& shown, const std::string& cpuFigure,
                const std::function<int(const Go&, int from)>& cycle) {
        const Go go = [&](int to, const std::string& figure, bool byKey, bool settleAfter) {
            const double sent = s.step(to > shown, byKey);
            const double painted = s.waitForSlide(to);
            if (!figure.empty())
                record(v.name, figure, painted - sent);
            shown = to;
            if (settleAfter)
                settle(s.pid());
        };
        Scheduled before = allThreads(s.pid());
        int changes = 0;
        for (int c = 0; c < m_settings.cycles; ++c) {
            changes += cycle(go, shown);
            if (c == 0 || c == m_settings.cycles - 1) {
                const Scheduled after = allThreads(s.pid());
                // A thread that ended took its CPU time with it: the figure is then too low, never negative.
                const double ms =
                    std::max(0.0, static_cast<double>(after.cpuNs) - static_cast<double>(before.cpuNs)) / 1e6;
                if (c == 0 || m_settings.cycles == 1)
                    record(v.name, cpuFigure + " warm-up", ms / changes);
                if (c > 0)
                    record(v.name, cpuFigure, ms / changes);
                before = after;
                changes = 0;
            }
        }
    }

    // The window on the 1280x1024 screen: first visits, back, revisits, and a step with no time to prepare;
    // the CPU per change by click and (molvek_demo) by key, the peak memory; then ticks (molvek_demo in the
    // same session, the others in a launch of their own).
    void steps(const Viewer& v, const std::string& size) {
        const Folder& folder = m_steps[size];
        std::unique_ptr<Session> s = firstSlide(v, folder);
        int shown = 1;
        const std::string step = "step " + size + " ";
        cycles(v, *s, shown, "cpu " + size, [&](const Go& go, int from) {
            go(from + 1, step + "first", false, true);
            go(from, step + "back", false, true);
            go(from + 1, step + "revisit", false, true);
            go(from + 2, step + "first", false, false);
            go(from + 3, step + "cold", false, true);
            return 5;
        });
        if (v.kind == Kind::Molvek) {
            cycles(v, *s, shown, "cpu key " + size, [&](const Go& go, int from) {
                go(from + 1, step + "key", true, true);
                go(from, "", true, true);
                go(from + 1, "", true, true);
                go(from + 2, step + "key", true, false);
                go(from + 3, "", true, true);
                return 5;
            });
        }
        showPeak(v, s, folder, "tick " + size, shown, "hwm " + size);
    }

    // Pace 1 s: "schneller" five times from 10 s (in full screen the key "+", as a stand's clicker sends
    // it); then "vor" starts a full interval.
    void fasterAndTicks(const Viewer& v, Session& s, const std::string& figure, int& shown) {
        for (int i = 0; i < 5; ++i) {
            if (m_stand)
                m_x.key("KP_Add");
            else
                s.clickClient(kFasterButton, 10);
            m_x.idle(30);
        }
        s.step(true, m_stand);
        const double shownAt = s.waitForSlide(++shown);
        ticks(v, s, figure, shown, shownAt);
    }

    // Full screen at a stand: the next slide after a key, after a click on "vor" (molvek_demo), both with
    // the slide prepared, and a key with no time to prepare; CPU per change, peak memory, timed ticks.
    void stand(const Viewer& v) {
        const Folder& folder = m_steps["stand"];
        std::unique_ptr<Session> s = firstSlide(v, folder);
        const std::string name = standName();
        int shown = 1;
        const bool clicks = v.kind == Kind::Molvek;
        cycles(v, *s, shown, name + " cpu", [&](const Go& go, int from) {
            go(from + 1, name + " key", true, true);
            if (clicks)
                go(from + 2, name + " click", false, true);
            const int at = clicks ? from + 2 : from + 1;
            go(at + 1, "", true, false);
            go(at + 2, name + " cold", true, true);
            return clicks ? 4 : 3;
        });
        showPeak(v, s, folder, name + " tick", shown, name + " hwm");
    }

    // Timed ticks: the wake-up that starts each one is the main thread's first time on a CPU after a
    // quiet stretch (read from /proc every 250 µs, from 300 ms after the last slide was painted); painted
    // is when the next slide reached the screen. Wake-ups between ticks are the times any thread of the
    // program was put on a CPU in the last 500 ms before that wake-up (but not before the watching began):
    // the stretch after a program has had half a second to prepare the next slide.
    // `figure` names the tick figure ("tick 1024"); the wake-ups are recorded as "wakeups" after its first
    // word ("wakeups 1024").
    void ticks(const Viewer& v, Session& s, const std::string& figure, int shown, double shownAt) {
        for (int t = 0; t < m_settings.ticks; ++t) {
            m_x.idle(std::max(0.0, shownAt + 300 - nowMs()));
            const double watched = nowMs();
            const uint64_t mainBase = mainThread(s.pid()).slices;
            uint64_t total = allThreads(s.pid()).slices;
            std::vector<double> wakeups; // one entry per time any thread was put on a CPU
            double lastPoll = watched;
            std::optional<double> wake;
            const auto watch = [&](double now) {
                if (!wake) {
                    if (mainThread(s.pid()).slices != mainBase) {
                        wake = (lastPoll + now) / 2;
                    } else {
                        const uint64_t seen = allThreads(s.pid()).slices;
                        if (seen > total) // less when a thread has ended
                            wakeups.insert(wakeups.end(), seen - total, now);
                        total = seen;
                    }
                }
                lastPoll = now;
            };
            const auto painted =
                m_x.waitUntil([&] { return s.showsSlide(shown + 1); }, kTickMs * 3.0 + 2000, watch);
            if (!painted)
                throw Failure(v.name + ": no timed tick to slide " + std::to_string(shown + 1));
            if (verbose)
                std::printf(
                    "  tick: watched from %+.1f ms after the last paint, wake-up %+.1f, painted %+.1f\n",
                    watched - shownAt, wake ? *wake - shownAt : -1.0, *painted - shownAt);
            if (wake) {
                record(v.name, figure, *painted - *wake);
                const double from = std::max(watched, *wake - 500);
                const size_t space = figure.find(' ');
                record(v.name,
                       figure.substr(0, space) == "tick" ? "wakeups" + figure.substr(space)
                                                         : figure.substr(0, space) + " wakeups",
                       static_cast<double>(std::count_if(wakeups.begin(), wakeups.end(),
                                                         [&](double at) { return at >= from; })));
            }
            ++shown;
            shownAt = *painted;
        }
    }

    // Memory over a long show stepped through with "vor" as fast as slides are painted: the resident memory
    // after a warm-up and after as many slides again as the setting says, each read once the program has
    // settled (a leak shows here), and the peak (which also shows a passing high).
    void growth(const Viewer& v) {
        auto s = startMolvek(v, m_growth);
        demoClick(*s);
        s->clickClient(kStartButton);
        s->waitForSlide(1);
        long peakBase = 0, residentBase = 0;
        const int last = m_settings.growthWarm + m_settings.growthSlides;
        for (int n = 2; n <= last + 1; ++n) {
            s->step(true, false, 2);
            s->waitForSlide(n);
            if (n == m_settings.growthWarm + 1) {
                settle(s->pid());
                peakBase = statusKiB(s->pid(), "VmHWM");
                residentBase = statusKiB(s->pid(), "VmRSS");
            }
        }
        settle(s->pid());
        record(v.name, "growth rss", statusKiB(s->pid(), "VmRSS") - residentBase);
        record(v.name, "growth hwm", statusKiB(s->pid(), "VmHWM") - peakBase);
    }

    // Start-up alone, with the menu's peak memory once it has settled.
    void menu(const Viewer& v) {
        auto s = startMolvek(v, m_steps["1024"]);
        settle(s->pid());
        record(v.name, "hwm menu", statusKiB(s->pid(), "VmHWM") / 1024.0);
    }

    void demoOfManyRecords(const Viewer& v) {
        auto s = startMolvek(v, m_demo);
        record(v.name, "demo many", demoClick(*s));
    }

private:
    Settings m_settings;
    std::string m_work;
    std::string m_display;
    ScreenSize m_screen;
    bool m_stand;
    XScreen m_x;
    std::map<std::string, Folder> m_steps;
    Folder m_growth, m_demo;
};

// --- Report ------------------------------------------------------------------------------------------

std::string cell(std::optional<double> v, int decimals) {
    if (!v)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *v);
    return text;
}

std::string ratio(std::optional<double> a, std::optional<double> b) {
    if (!a || !b || *b <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *a / *b);
    return text;
}

struct Row {
    std::string label;
    std::string figure;    // molvek_demo's figure, and the peers' of the same name
    std::string floorName; // the viewer and figure of the floor column
    std::string floorFigure;
    int decimals;
    std::string goal;
};

std::string loadAverage() {
    char text[64] = "?";
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(text, sizeof text, file))
            text[0] = 0;
        std::fclose(file);
    }
    std::string s = text;
    return s.substr(0, s.find(' ', s.find(' ', s.find(' ') + 1) + 1));
}

// What the peak memory of a full-screen show may be at most: the same program's peak in the window on the
// 1280x1024 screen (the 4000x3000 show) plus the larger backing store (4 bytes a pixel, the screen less the
// window's client area) and three prepared slides of the size shown on that screen.
void recordStandBudget(ScreenSize screen) {
    const auto base = median("molvek", "hwm 4000");
    if (!base)
        return;
    const double zoom = std::min(double(screen.width) / kClientWidth, double(screen.height) / kClientHeight);
    // The show area: 15360 × 9060 twips at this zoom; the picture fitted into it.
    const double areaWidth = std::lround(15360 * zoom / 15), areaHeight = std::lround(9060 * zoom / 15);
    const double scale = std::min(areaWidth / kStandPicture.width, areaHeight / kStandPicture.height);
    const double slide =
        std::floor(kStandPicture.width * scale) * std::floor(kStandPicture.height * scale) * 4;
    const double backing = (double(screen.width) * screen.height - double(kClientWidth) * kClientHeight) * 4;
    record("budget", "stand" + std::to_string(screen.height) + " hwm",
           *base + (backing + 3 * slide) / (1024.0 * 1024.0));
}

void printRows(const std::vector<Row>& rows, bool startsOnly) {
    for (const Row& r : rows) {
        const auto m = median("molvek", r.figure);
        if (startsOnly && !m)
            continue; // only start-up was measured
        const auto feh = median("feh", r.figure);
        const auto nsxiv = median("nsxiv", r.figure);
        const auto floor = median(r.floorName, r.floorFigure);
        std::printf("%-58s %9s %9s %9s %9s   %7s %7s %7s   %s\n", r.label.c_str(),
                    cell(m, r.decimals).c_str(), cell(feh, r.decimals).c_str(),
                    cell(nsxiv, r.decimals).c_str(), cell(floor, r.decimals).c_str(), ratio(m, feh).c_str(),
                    ratio(m, nsxiv).c_str(), ratio(m, floor).c_str(), r.goal.c_str());
    }
}

void printHeader() {
    std::printf("%-58s %9s %9s %9s %9s   %7s %7s %7s   %s\n", "figure (ms unless said)", "molvek", "feh",
                "nsxiv", "floor", "/feh", "/nsxiv", "/floor", "goal");
}

void printWindowRows(const Settings& settings, bool startsOnly) {
    std::printf("In a window on a %dx%d screen (the peers in a window of %dx%d, scaled down to fit):\n",
                kWindowScreen.width, kWindowScreen.height, kPeerWidth, kPeerHeight);
    printHeader();
    std::vector<Row> rows;
    const std::pair<const char*, const char*> sizes[] = {{"1024", "1024x768"}, {"4000", "4000x3000"}};
    for (const auto& [size, label] : sizes) {
        const std::string step = std::string("step ") + size;
        rows.push_back({std::string("click \"vor\" -> painted, ") + label + ", first visit [smooth]",
                        step + " first", "floor", step + " first", 1, "<= 2 ms preloaded"});
        rows.push_back({"  key \"n\", first visit", step + " key", "floor", step + " first", 1, "<= 2 ms"});
        rows.push_back({"  revisit", step + " revisit", "floor", step + " revisit", 1, "<= 2 ms"});
        rows.push_back({"  back (\"zurueck\")", step + " back", "floor", step + " back", 1, "<= 2 ms"});
        rows.push_back({"  at once after the last paint (cold)", step + " cold", "floor", step + " cold", 1,
                        "<= 1.1x smooth"});
    }
    for (const auto& [size, label] : sizes) {
        const std::string s = size;
        rows.push_back({std::string("timed tick (wake-up) -> painted, ") + label, "tick " + s, "floor",
                        "tick " + s, 1, "<= 2 ms"});
        rows.push_back({std::string("CPU per slide change, ") + label + ", by click [smooth]", "cpu " + s,
                        "floor", "cpu " + s, 1, "<= 1.2x smooth"});
        rows.push_back({"  by key", "cpu key " + s, "floor", "cpu " + s, 1, "<= 1.2x smooth"});
        rows.push_back({"  warm-up cycle, by click (not a goal)", "cpu " + s + " warm-up", "floor",
                        "cpu " + s + " warm-up", 1, ""});
        rows.push_back({std::string("wake-ups between ticks, ") + label + " (count)", "wakeups " + s, "floor",
                        "wakeups " + s, 0, "0"});
    }
    rows.push_back({"peak memory, menu (MiB) [menu-content]", "hwm menu", "menu-content", "hwm", 1,
                    "<= 1.15x menu-content"});
    for (const auto& [size, label] : sizes)
        rows.push_back({std::string("peak memory, ") + label + " show (MiB) [menu-content]",
                        std::string("hwm ") + size, "menu-content", "hwm", 1, "<= 1.25x menu-content"});
    rows.push_back({"  menu against the empty Qt window [empty]", "hwm menu", "empty", "hwm", 1, ""});
    rows.push_back({"start -> first painted menu [menu-content]", "start", "menu-content", "start", 1,
                    "<= 1.1x menu-content"});
    rows.push_back({"  against the empty Qt window [empty]", "start", "empty", "start", 1, ""});
    rows.push_back(
        {"Demo click -> notice, " + std::to_string(settings.demoRecords) + " records [short script]",
         "demo many", "molvek", "demo small", 1, "<= 20 ms"});
    printRows(rows, startsOnly);
    if (!startsOnly)
        std::printf("%-58s %9s   (peak %s KiB)   goal 0\n",
                    ("memory growth over " + std::to_string(settings.growthSlides) + " slides (KiB)").c_str(),
                    cell(median("molvek", "growth rss"), 0).c_str(),
                    cell(median("molvek", "growth hwm"), 0).c_str());
}

void report(const Settings& settings, const std::vector<Viewer>& peers, const std::string& loadBefore) {
    const auto state = [&](const char* name) {
        if (!settings.peers)
            return " (left out)";
        const bool has =
            std::any_of(peers.begin(), peers.end(), [&](const Viewer& v) { return v.name == name; });
        return has ? "" : " (not installed)";
    };
    const bool startsOnly = settings.startsOnly > 0;
    const std::string measured = startsOnly
                                     ? std::to_string(settings.startsOnly) + " start-up(s) of each, in turn"
                                     : std::to_string(settings.runs) + " interleaved run(s)";
    std::printf(
        "\nmolvek_demo on screen: Xvfb, X DAMAGE notifications and frame-buffer reads, input by XTEST;\n"
        "medians of %s. Peers: feh%s, nsxiv%s (keys n/p). Ratio = molvek_demo / column.\n"
        "Floors: smooth = the smooth floor viewer (libjpeg-turbo at the DCT scale, Qt's smooth scale, "
        "shared-memory put,\nno preload); menu-content = a Qt window drawing the menu's kind of "
        "content; empty = an empty Qt window;\nput = the put floor viewer (every slide prepared "
        "before it starts, a step only copies and puts).\n\n",
        measured.c_str(), state("feh"), state("nsxiv"));
    if (settings.window || startsOnly)
        printWindowRows(settings, startsOnly);
    if (!startsOnly && settings.stand) {
        for (const ScreenSize screen : kStandScreens) {
            const std::string name = "stand" + std::to_string(screen.height);
            std::printf("\nFull screen on a %dx%d screen (molvek_demo --vollbild, feh -F, nsxiv -f), %dx%d "
                        "photographs:\n",
                        screen.width, screen.height, kStandPicture.width, kStandPicture.height);
            printHeader();
            printRows(
                {{"key \"n\" -> painted, prepared [put]", name + " key", "put", name + " key", 1,
                  "<= 1.5x put, <= 0.1x feh, nsxiv"},
                 {"click \"vor\" -> painted, prepared [put: key]", name + " click", "put", name + " key", 1,
                  "<= 1.5x put"},
                 {"key at once after the last paint (cold) [put]", name + " cold", "put", name + " cold", 1,
                  ""},
                 {"timed tick (wake-up) -> painted [put]", name + " tick", "put", name + " tick", 1,
                  "<= 1.5x put"},
                 {"CPU per slide change (steady) [put]", name + " cpu", "put", name + " cpu", 1, ""},
                 {"  warm-up cycle (not a goal)", name + " cpu warm-up", "put", name + " cpu warm-up", 1, ""},
                 {"wake-ups between ticks (count) [put]", name + " wakeups", "put", name + " wakeups", 0,
                  "0"},
                 {"peak memory (MiB) [floor: budget, see README]", name + " hwm", "budget", name + " hwm", 1,
                  "<= 1.0x budget"},
                 {"start -> first painted menu", name + " start", "", "", 1, ""}},
                false);
        }
    }
    std::printf("\nLoad average (1, 5, 15 min) before: %s, after: %s on %ld CPUs.\n", loadBefore.c_str(),
                loadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    if (startsOnly)
        return;
    std::printf("Samples: %zu first visits, %zu backs, %zu ticks per size and viewer; settling after a "
                "paint: at least %d ms, then until the program used no CPU for 100 ms. CPU per change in "
                "steady state: the step cycles after the first (%d cycles in all).\n",
                sampleCount("molvek", "step 1024 first"), sampleCount("molvek", "step 1024 back"),
                sampleCount("molvek", "tick 1024"), settings.settleMs, settings.cycles);
}

} // namespace

int main(int argc, char* argv[]) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            settings.runs = 1;
            settings.cycles = 2;
            settings.ticks = 2;
            settings.growthWarm = 5;
            settings.growthSlides = 20;
            settings.settleMs = 300;
        } else if (a == "--runs" && i + 1 < argc) {
            settings.runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--ticks" && i + 1 < argc) {
            settings.ticks = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--starts" && i + 1 < argc) {
            settings.startsOnly = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--display" && i + 1 < argc) {
            settings.display = argv[++i];
            if (!settings.display.empty() && settings.display[0] == ':')
                settings.display.erase(0, 1);
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--no-peers") {
            settings.peers = false;
        } else if (a == "--no-stand") {
            settings.stand = false;
        } else if (a == "--no-window") {
            settings.window = false;
        } else if (a == "--keep") {
            settings.keep = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--quick] [--runs N] [--ticks N] [--starts N] [--no-peers] [--no-stand] "
                         "[--no-window] [--display N] [--keep] [--verbose]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!onPath("Xvfb")) {
        std::fprintf(stderr, "Xvfb is not installed (Debian package xvfb): nothing measured\n");
        return 77; // "skipped" for ctest
    }
    const Viewer molvek{Kind::Molvek, "molvek"}, empty{Kind::Empty, "empty"},
        menuContent{Kind::MenuContent, "menu-content"}, put{Kind::Put, "put"};
    std::vector<Viewer> peers;
    for (const auto& [kind, name] : {std::pair{Kind::Feh, "feh"}, std::pair{Kind::Nsxiv, "nsxiv"}}) {
        if (!settings.peers)
            continue;
        if (onPath(name))
            peers.push_back({kind, name});
        else
            std::printf("%s is not installed: its column stays empty\n", name);
    }
    std::vector<Viewer> windowViewers = peers, standViewers = peers;
    windowViewers.push_back({Kind::Floor, "floor"});
    standViewers.push_back(put);

    char pattern[] = "/tmp/molvek_screen_bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string work = made;
    int status = 0;
    const auto attempt = [&](const std::string& what, const std::function<void()>& run) {
        try {
            run();
        } catch (const Failure& failure) {
            std::printf("  %s failed: %s\n", what.c_str(), failure.what());
            status = 1;
        }
    };
    // Each run starts with another viewer, so none always follows the same one.
    const auto inTurn = [&](std::vector<Viewer> order, int run) {
        order.insert(order.begin(), molvek);
        std::rotate(order.begin(), order.begin() + run % order.size(), order.end());
        return order;
    };
    try {
        const std::string loadBefore = loadAverage();
        std::printf("preparing pictures and program folders in %s\n", work.c_str());
        std::fflush(stdout);
        if (settings.window || settings.startsOnly > 0) {
            XServer server(kWindowScreen, settings.display);
            Bench bench(settings, work, server.display(), kWindowScreen, false);
            const auto windowFloors = [&] {
                attempt("empty Qt window", [&] { bench.windowFloor(empty); });
                attempt("menu-content window", [&] { bench.windowFloor(menuContent); });
            };
            if (settings.startsOnly > 0) {
                bench.prepare("1024", 1024, 768, 1);
                for (int n = 0; n < settings.startsOnly; ++n) {
                    windowFloors();
                    attempt("molvek menu", [&] { bench.menu(molvek); });
                }
            } else {
                const int slides = 1 + 3 * settings.cycles * 2 + 1 + settings.ticks + 4;
                bench.prepare("1024", 1024, 768, slides);
                bench.prepare("4000", 4000, 3000, slides);
                bench.prepareLongScripts("1024");
                for (int run = 0; run < settings.runs; ++run) {
                    std::printf("run %d of %d\n", run + 1, settings.runs);
                    std::fflush(stdout);
                    for (const std::string size : {"1024", "4000"}) {
                        for (const Viewer& v : inTurn(windowViewers, run)) {
                            if (v.kind == Kind::Molvek)
                                windowFloors();
                            attempt(v.name + " " + size, [&] { bench.steps(v, size); });
                        }
                    }
                    windowFloors();
                    attempt("molvek many records", [&] { bench.demoOfManyRecords(molvek); });
                }
                windowFloors();
                attempt("molvek memory growth", [&] { bench.growth(molvek); });
            }
        }
        if (settings.startsOnly == 0 && settings.stand) {
            for (const ScreenSize screen : kStandScreens) {
                XServer server(screen, settings.display);
                Bench bench(settings, work, server.display(), screen, true);
                bench.prepare("stand", kStandPicture.width, kStandPicture.height,
                              1 + 4 * settings.cycles + 1 + settings.ticks + 4);
                for (int run = 0; run < settings.runs; ++run) {
                    std::printf("full screen %dx%d, run %d of %d\n", screen.width, screen.height, run + 1,
                                settings.runs);
                    std::fflush(stdout);
                    for (const Viewer& v : inTurn(standViewers, run))
                        attempt(v.name + " full screen", [&] { bench.stand(v); });
                }
                recordStandBudget(screen);
            }
        }
        report(settings, peers, loadBefore);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen benchmark: %s\n", e.what());
        status = 1;
    }
    if (settings.keep)
        std::printf("kept %s\n", work.c_str());
    else
        fs::remove_all(work);
    return status;
}
