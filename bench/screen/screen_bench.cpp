// The screen benchmark: molvek_demo and its peers as a viewer meets them, on a private X server (Xvfb).
// The runner drives each program from outside with XTEST input, sees what reaches the screen through
// X DAMAGE notifications and frame-buffer reads, and reads CPU time, wake-ups and memory from /proc.
// Runs are interleaved (molvek_demo, a bare Qt window, feh, nsxiv, the floor viewer, in turn) and every
// figure is printed with its ratio to a peer or floor measured in the same run: absolute times drift with
// the machine's load, ratios much less.
//
// molvek_screen_bench [--quick] [--runs N] [--ticks N] [--starts N] [--no-peers] [--keep] [--verbose]
//   --quick     one run with few samples, for a smoke test; --runs N: N interleaved runs (3)
//   --starts N  only start-up: N launches each of molvek_demo and the bare Qt window, in turn
//   --no-peers  leaves feh and nsxiv out; --keep: keeps the folder of pictures and logs;
//   --verbose   prints every sample as it is taken

#include "pictures.h"
#include "proc_figures.h"
#include "xscreen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#ifndef FLOOR_VIEWER_EXE
#error "FLOOR_VIEWER_EXE must name the floor viewer"
#endif

namespace fs = std::filesystem;
using namespace screen;

namespace {

// --- Settings ----------------------------------------------------------------------------------------

struct Settings {
    int runs = 3;
    int cycles = 3;      // step cycles per session; each makes five slide changes
    int ticks = 4;       // timed ticks watched per session
    int growthWarm = 50; // slides before the memory growth is taken as the base
    int growthSlides = 2000;
    int settleMs = 400; // least pause after a slide is painted, time for a program to prepare the next one
    int demoRecords = 10000;
    int startsOnly = 0; // > 0: only this many start-ups of each, nothing else
    bool keep = false;
    bool peers = true; // feh and nsxiv, where installed
};

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr Rgb kRootColor{255, 0, 255};
constexpr int kPeerWidth = 1020; // peers show pictures in a window of molvek_demo's show area
constexpr int kPeerHeight = 600;
constexpr int kTickMs = 1000;
constexpr double kPaintTimeoutMs = 15000;

// molvek_demo's client area and the places a viewer clicks, in client pixels (15 twips to a pixel).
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
                  "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "DBUS_SESSION_BUS_ADDRESS"})
                unsetenv(name);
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

// Xvfb on a display it picks itself (claiming it by binding its socket, so runs side by side never pick
// the same one); it writes the display number to a pipe once it accepts clients.
class XServer {
public:
    XServer() {
        for (int attempt = 0; attempt < 3; ++attempt) {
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
                    std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
                execlp("Xvfb", "Xvfb", "-screen", "0", geometry.c_str(), "-nolisten", "tcp", "-displayfd",
                       fd.c_str(), static_cast<char*>(nullptr));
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
        }
        throw Failure("no Xvfb could be started (is the xvfb package installed?)");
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

enum class Kind { Molvek, Bare, Feh, Nsxiv, Floor };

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

    Point client(Point p) const { return {m_window.x + p.x, m_window.y + p.y}; }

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

    // A step forward or back as this viewer takes it: molvek_demo's buttons, the peers' keys.
    double step(bool forward, int holdMs = 25) {
        if (m_viewer.kind == Kind::Molvek)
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
};

// --- The benchmark -----------------------------------------------------------------------------------

class Bench {
public:
    Bench(const Settings& settings, const std::string& work, const std::string& display)
        : m_settings(settings), m_work(work), m_display(display), m_x(display) {
        m_x.setRootColor(kRootColor);
        m_x.movePointer(kScreenWidth - 1, kScreenHeight - 1);
    }

    void prepare(const std::string& size, int width, int height, int slides) {
        const std::string pictures = m_work + "/pictures" + size;
        // Screen pictures at the size the show was made for, a camera's photographs at the large size.
        writeColorPictures(pictures, width, height, width > 2000 ? Style::Photograph : Style::Screenshot);
        m_steps[size] = makeFolder(m_work + "/steps" + size, MOLVEK_DEMO_EXE, pictures, slides, true);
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
            return {folder.program};
        case Kind::Bare:
            return {BARE_WINDOW_EXE};
        case Kind::Feh:
            argv = {"feh", "-g", geometry, "--scale-down", "--no-menus"};
            if (ticking)
                argv.insert(argv.end(), {"--slideshow-delay", seconds});
            break;
        case Kind::Nsxiv:
            argv = {"nsxiv", "-b", "-g", geometry, "-s", "d"};
            if (ticking)
                argv.insert(argv.end(), {"-S", seconds});
            break;
        case Kind::Floor:
            argv = {FLOOR_VIEWER_EXE, geometry};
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

    // molvek_demo up to its painted menu; records the start figure.
    std::unique_ptr<Session> startMolvek(const Viewer& v, const Folder& folder) {
        auto s = launch(v, folder, false);
        const double painted = s->waitForWindow(
            kClientWidth, kClientHeight,
            [&] {
                const Point corner = s->client({20, 20});
                const Point button = s->client(kDemoButton);
                const Pixels p = m_x.grab({s->window().x, s->window().y, kClientWidth, kClientHeight});
                return isNavy(p.mean(corner.x, corner.y, 3)) && !(p.at(button.x, button.y) == kRootColor) &&
                       !(p.at(s->window().x + kClientWidth - 5, s->window().y + kClientHeight - 5) ==
                         kRootColor);
            },
            "the painted menu");
        record(v.name, "start", painted - s->started());
        return s;
    }

    // "Demo - Molvekquell" until the running-time notice is painted.
    double demoClick(Session& s) {
        const Rect notice{s.window().x + kNotice.x, s.window().y + kNotice.y, kNotice.width, kNotice.height};
        const double sent = s.clickClient(kDemoButton);
        const auto painted = m_x.waitUntil([&] { return m_x.grab(notice).count(notice, isNoticeBlue) >= 30; },
                                           kPaintTimeoutMs);
        if (!painted)
            throw Failure("molvek: no running-time notice within 15 s of \"Demo - Molvekquell\"");
        return *painted - sent;
    }

    void bareWindow(const Viewer& v) {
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
            "the bare window");
        record(v.name, "start", painted - s->started());
        m_x.idle(300);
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

    // Steps through slides: first visits, back, revisits, and a step with no time to prepare; then the CPU
    // per change and the peak memory; then (molvek_demo only, the peers in a launch of their own) ticks.
    void steps(const Viewer& v, const std::string& size) {
        const Folder& folder = m_steps[size];
        std::unique_ptr<Session> s;
        double shownAt = 0;
        if (v.kind == Kind::Molvek) {
            s = startMolvek(v, folder);
            record(v.name, "demo small", demoClick(*s));
            s->clickClient(kStartButton);
            shownAt = s->waitForSlide(1);
        } else {
            s = launch(v, folder, false);
            shownAt = s->waitForWindow(
                kPeerWidth, kPeerHeight, [&] { return s->showsSlide(1); }, "the first slide");
            s->pointInto();
        }
        settle(s->pid());

        int shown = 1;
        int changes = 0;
        const auto go = [&](int to, const char* kind, bool settle) {
            const double sent = s->step(to > shown);
            const double painted = s->waitForSlide(to);
            record(v.name, "step " + size + " " + kind, painted - sent);
            shown = to;
            shownAt = painted;
            ++changes;
            if (settle)
                this->settle(s->pid());
        };
        const Scheduled before = allThreads(s->pid());
        for (int c = 0; c < m_settings.cycles; ++c) {
            const int from = shown;
            go(from + 1, "first", true);
            go(from, "back", true);
            go(from + 1, "revisit", true);
            go(from + 2, "first", false);
            go(from + 3, "cold", true);
        }
        const Scheduled after = allThreads(s->pid());
        // A thread that ended took its CPU time with it: the figure is then too low, never negative.
        record(v.name, "cpu " + size,
               std::max(0.0, static_cast<double>(after.cpuNs) - static_cast<double>(before.cpuNs)) / 1e6 /
                   changes);
        record(v.name, "hwm " + size, statusKiB(s->pid(), "VmHWM") / 1024.0);

        if (v.kind == Kind::Molvek) {
            // Pace 1 s: "schneller" five times from 10 s; then "vor" starts a full interval.
            for (int i = 0; i < 5; ++i) {
                s->clickClient(kFasterButton, 10);
                m_x.idle(30);
            }
            s->step(true);
            shownAt = s->waitForSlide(++shown);
            ticks(v, *s, size, shown, shownAt);
        } else {
            s->stop();
            s = launch(v, folder, true);
            shownAt = s->waitForWindow(
                kPeerWidth, kPeerHeight, [&] { return s->showsSlide(1); }, "the first slide");
            ticks(v, *s, size, 1, shownAt);
        }
    }

    // Timed ticks: the wake-up that starts each one is the main thread's first time on a CPU after a
    // quiet stretch (read from /proc every 250 µs, from 300 ms after the last slide was painted); painted
    // is when the next slide reached the screen. Wake-ups between ticks are the times any thread of the
    // program was put on a CPU in the last 500 ms before that wake-up (but not before the watching began):
    // the stretch after a program has had half a second to prepare the next slide.
    void ticks(const Viewer& v, Session& s, const std::string& size, int shown, double shownAt) {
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
                record(v.name, "tick " + size, *painted - *wake);
                const double from = std::max(watched, *wake - 500);
                record(v.name, "wakeups " + size,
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
            s->step(true, 2);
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

    // Start-up alone, with the menu's resident memory once it has settled.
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

void report(const Settings& settings, const std::vector<Viewer>& peers, const std::string& loadBefore) {
    const auto state = [&](const char* name) {
        if (!settings.peers)
            return " (left out)";
        const bool has =
            std::any_of(peers.begin(), peers.end(), [&](const Viewer& v) { return v.name == name; });
        return has ? "" : " (not installed)";
    };
    const std::string measured = settings.startsOnly > 0
                                     ? std::to_string(settings.startsOnly) + " start-up(s) of each, in turn"
                                     : std::to_string(settings.runs) + " interleaved run(s)";
    std::printf("\nmolvek_demo on screen: Xvfb %dx%d, X DAMAGE notifications and frame-buffer reads, input "
                "by XTEST;\n"
                "medians of %s. Peers: feh%s, nsxiv%s (keys n/p, window %dx%d, scaled "
                "down to fit).\n"
                "floor: the floor viewer (Xlib + libjpeg-turbo, DCT-scaled decode to the shown size, no "
                "preload) or,\n"
                "where marked, a bare Qt 6 window / the same click with a short script. Ratio = molvek_demo "
                "/ column.\n\n",
                kScreenWidth, kScreenHeight, measured.c_str(), state("feh"), state("nsxiv"), kPeerWidth,
                kPeerHeight);
    const int settle = settings.settleMs;
    std::vector<Row> rows;
    for (const auto& [size, label] : {std::pair{"1024", "1024x768"}, std::pair{"4000", "4000x3000"}}) {
        const std::string step = std::string("step ") + size;
        rows.push_back({std::string("click \"vor\" -> painted, ") + label + ", first visit", step + " first",
                        "floor", step + " first", 1, "<= 2 ms preloaded"});
        rows.push_back({"  revisit", step + " revisit", "floor", step + " revisit", 1, "<= 2 ms"});
        rows.push_back({"  back (\"zurueck\")", step + " back", "floor", step + " back", 1, "<= 2 ms"});
        rows.push_back({"  at once after the last paint (cold)", step + " cold", "floor", step + " cold", 1,
                        "<= 1.1x floor"});
    }
    struct PerSize {
        const char *figure, *title, *unit;
        int decimals;
        const char* goal;
    };
    for (const PerSize& p : {PerSize{"tick", "timed tick (wake-up) -> painted, ", "", 1, "<= 2 ms"},
                             PerSize{"cpu", "CPU per slide change, ", " (ms)", 1, "<= 1.2x floor"},
                             PerSize{"wakeups", "wake-ups between ticks, ", " (count)", 0, "0"}}) {
        for (const auto& [size, label] : {std::pair{"1024", "1024x768"}, std::pair{"4000", "4000x3000"}}) {
            const std::string key = std::string(p.figure) + " " + size;
            rows.push_back({std::string(p.title) + label + p.unit, key, "floor", key, p.decimals, p.goal});
        }
    }
    for (const auto& [size, label] : {std::pair{"1024", "1024x768"}, std::pair{"4000", "4000x3000"}})
        rows.push_back({std::string("peak memory, ") + label + " show (MiB) [floor: bare Qt]",
                        std::string("hwm ") + size, "bare", "hwm", 1, "<= 1.3x bare Qt"});
    rows.push_back({"start -> first painted menu (ms) [floor: bare Qt]", "start", "bare", "start", 1,
                    "<= 1.1x bare Qt"});
    if (settings.startsOnly > 0)
        rows.push_back({"peak memory, menu alone (MiB) [floor: bare Qt]", "hwm menu", "bare", "hwm", 1, ""});
    rows.push_back(
        {"Demo click -> notice, " + std::to_string(settings.demoRecords) + " records [floor: short script]",
         "demo many", "molvek", "demo small", 1, "<= 20 ms"});
    std::printf("%-58s %9s %9s %9s %9s   %7s %7s %7s   %s\n", "figure (ms unless said)", "molvek", "feh",
                "nsxiv", "floor", "/feh", "/nsxiv", "/floor", "goal");
    for (const Row& r : rows) {
        const auto m = median("molvek", r.figure);
        if (settings.startsOnly > 0 && !m)
            continue; // only start-up was measured
        const auto feh = median("feh", r.figure);
        const auto nsxiv = median("nsxiv", r.figure);
        const auto floor = median(r.floorName, r.floorFigure);
        std::printf("%-58s %9s %9s %9s %9s   %7s %7s %7s   %s\n", r.label.c_str(),
                    cell(m, r.decimals).c_str(), cell(feh, r.decimals).c_str(),
                    cell(nsxiv, r.decimals).c_str(), cell(floor, r.decimals).c_str(), ratio(m, feh).c_str(),
                    ratio(m, nsxiv).c_str(), ratio(m, floor).c_str(), r.goal.c_str());
    }
    if (settings.startsOnly == 0)
        std::printf("%-58s %9s   (peak %s KiB)   goal 0\n",
                    ("memory growth over " + std::to_string(settings.growthSlides) + " slides (KiB)").c_str(),
                    cell(median("molvek", "growth rss"), 0).c_str(),
                    cell(median("molvek", "growth hwm"), 0).c_str());
    std::printf("\nLoad average (1, 5, 15 min) before: %s, after: %s on %ld CPUs.\n", loadBefore.c_str(),
                loadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    if (settings.startsOnly > 0)
        return;
    std::printf("Samples: %zu first visits, %zu backs, %zu ticks per size and viewer; settling after a "
                "paint: at least %d ms, then until the program used no CPU for 100 ms.\n",
                sampleCount("molvek", "step 1024 first"), sampleCount("molvek", "step 1024 back"),
                sampleCount("molvek", "tick 1024"), settle);
}

} // namespace

int main(int argc, char* argv[]) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            settings.runs = 1;
            settings.cycles = 1;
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
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--no-peers") {
            settings.peers = false;
        } else if (a == "--keep") {
            settings.keep = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--quick] [--runs N] [--ticks N] [--starts N] [--no-peers] [--keep] "
                         "[--verbose]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!onPath("Xvfb")) {
        std::fprintf(stderr, "Xvfb is not installed (Debian package xvfb): nothing measured\n");
        return 77; // "skipped" for ctest
    }
    const Viewer molvek{Kind::Molvek, "molvek"}, bare{Kind::Bare, "bare"};
    std::vector<Viewer> peers;
    for (const auto& [kind, name] : {std::pair{Kind::Feh, "feh"}, std::pair{Kind::Nsxiv, "nsxiv"}}) {
        if (!settings.peers)
            continue;
        if (onPath(name))
            peers.push_back({kind, name});
        else
            std::printf("%s is not installed: its column stays empty\n", name);
    }
    peers.push_back({Kind::Floor, "floor"});

    char pattern[] = "/tmp/molvek_screen_bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string work = made;
    int status = 0;
    try {
        const std::string loadBefore = loadAverage();
        XServer server;
        Bench bench(settings, work, server.display());
        std::printf("preparing pictures and program folders in %s\n", work.c_str());
        std::fflush(stdout);
        const auto attempt = [&](const std::string& what, const std::function<void()>& run) {
            try {
                run();
            } catch (const Failure& failure) {
                std::printf("  %s failed: %s\n", what.c_str(), failure.what());
                status = 1;
            }
        };
        if (settings.startsOnly > 0) {
            bench.prepare("1024", 1024, 768, 1);
            for (int n = 0; n < settings.startsOnly; ++n) {
                attempt("bare Qt window", [&] { bench.bareWindow(bare); });
                attempt("molvek menu", [&] { bench.menu(molvek); });
            }
            report(settings, peers, loadBefore);
        } else {
            const int slides = 1 + 3 * settings.cycles + 1 + settings.ticks + 4;
            bench.prepare("1024", 1024, 768, slides);
            bench.prepare("4000", 4000, 3000, slides);
            bench.prepareLongScripts("1024");
            for (int run = 0; run < settings.runs; ++run) {
                std::printf("run %d of %d\n", run + 1, settings.runs);
                std::fflush(stdout);
                for (const std::string size : {"1024", "4000"}) {
                    // Each run starts with another viewer, so none always follows the same one.
                    std::vector<Viewer> order = {molvek};
                    order.insert(order.end(), peers.begin(), peers.end());
                    std::rotate(order.begin(), order.begin() + run % order.size(), order.end());
                    for (const Viewer& v : order) {
                        if (v.kind == Kind::Molvek)
                            attempt("bare Qt window", [&] { bench.bareWindow(bare); });
                        attempt(v.name + " " + size, [&] { bench.steps(v, size); });
                    }
                }
                attempt("bare Qt window", [&] { bench.bareWindow(bare); });
                attempt("molvek many records", [&] { bench.demoOfManyRecords(molvek); });
            }
            attempt("bare Qt window", [&] { bench.bareWindow(bare); });
            attempt("molvek memory growth", [&] { bench.growth(molvek); });
            report(settings, peers, loadBefore);
        }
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
