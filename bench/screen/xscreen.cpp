/*
 * Drives an X server through the XTEST and DAMAGE extensions, sending synthetic pointer and key
 * input and watching the root window for the visible result. The XScreen constructor registers for
 * map notifications on the root and for damage reports. click and key first drain pending events,
 * then return a steady-clock timestamp taken just before the decisive event goes out. waitUntil
 * polls the connection, lets handleEvents absorb damage and record newly mapped windows, and
 * rechecks the caller's predicate only after such events. grab copies a screen region into Pixels,
 * which at, mean and count read in screen coordinates.
 */
#include "xscreen.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace screen {

// Monotonic milliseconds as a double, so sub-millisecond gaps between sending input and seeing
// damage are kept.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Coordinates are screen-based and shifted by the grabbed origin; any point outside the grab
// yields a value-initialised Rgb.
Rgb Pixels::at(int x, int y) const {
    const int col = x - m_area.x;
    const int row = y - m_area.y;
    if (col < 0 || row < 0 || col >= m_area.width || row >= m_area.height)
        return {};
    return m_pixels[static_cast<size_t>(row) * m_area.width + col];
}

// Averages a (2*radius+1)-wide square, e.g. radius 1 takes 9 samples; samples off the grab still
// count in n, pulling the mean toward the default Rgb, and the division truncates.
Rgb Pixels::mean(int x, int y, int radius) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Rgb p = at(x + dx, y + dy);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// The area is in screen coordinates; cells outside the grab are tested as the default Rgb.
int Pixels::count(Rect area, const std::function<bool(Rgb)>& match) const {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            n += match(at(x, y)) ? 1 : 0;
    return n;
}

XScreen::XScreen(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    if (!m_display)
        throw std::runtime_error("cannot open display " + display);
    int base = 0, error = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
        throw std::runtime_error("the X server has no DAMAGE extension");
    if (!XTestQueryExtension(m_display, &base, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    m_rootWindow = DefaultRootWindow(m_display);
    // Selecting substructure events on the root delivers MapNotify for its child windows, which
    // handleEvents records in m_mapped.
    XSelectInput(m_display, m_rootWindow, SubstructureNotifyMask);
    // One notification until the damage is taken away again: each one is answered by a look at the pixels.
    m_damage = XDamageCreate(m_display, m_rootWindow, XDamageReportNonEmpty);
    // Round-trip so the selection and damage object exist on the server before any input is faked.
    XSync(m_display, False);
}

XScreen::~XScreen() {
    if (m_damage)
        XDamageDestroy(m_display, m_damage);
    XCloseDisplay(m_display);
}

void XScreen::setRootColor(Rgb color) {
    m_root = color;
    // Packs channels as 0xRRGGBB, the same layout grab decodes, e.g. {255,128,0} gives 0xFF8000.
    XSetWindowBackground(m_display, m_rootWindow,
                         (static_cast<unsigned long>(color.r) << 16) | (color.g << 8) | color.b);
    XClearWindow(m_display, m_rootWindow);
    XSync(m_display, False);
}

Pixels XScreen::grab(Rect area) {
    const int screenWidth = DisplayWidth(m_display, DefaultScreen(m_display));
    const int screenHeight = DisplayHeight(m_display, DefaultScreen(m_display));
    // The request is shifted and trimmed onto the screen with at least one pixel each way, so the
    // returned Pixels carries the area actually read.
    area.x = std::clamp(area.x, 0, screenWidth - 1);
    area.y = std::clamp(area.y, 0, screenHeight - 1);
    area.width = std::clamp(area.width, 1, screenWidth - area.x);
    area.height = std::clamp(area.height, 1, screenHeight - area.y);
    XImage* image =
        XGetImage(m_display, m_rootWindow, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    std::vector<Rgb> pixels(static_cast<size_t>(area.width) * area.height);
    // If XGetImage fails, the vector keeps its default-valued pixels.
    if (image) {
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                pixels[static_cast<size_t>(y) * area.width + x] = {static_cast<int>((p >> 16) & 0xFF),
                                                                   static_cast<int>((p >> 8) & 0xFF),
                                                                   static_cast<int>(p & 0xFF)};
            }
        XDestroyImage(image);
    }
    return Pixels(area, std::move(pixels));
}

void XScreen::movePointer(int x, int y) {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
}

double XScreen::click(int x, int y, int holdMs) {
    movePointer(x, y);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    // idle keeps handling events while the button is held, and drain then discards the damage and
    // mappings caused by the press, so only the release is measured.
    idle(holdMs);
    drain();
    const double sent = nowMs();
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    // Flush rather than sync, so no round trip sits between the timestamp and the release.
    XFlush(m_display);
    return sent;
}

double XScreen::key(const char* keysym) {
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
    // Earlier damage is cleared first so it cannot be credited to this key; the press follows the
    // timestamp at once.
    drain();
    const double sent = nowMs();
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XFlush(m_display);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
    return sent;
}

bool XScreen::handleEvents() {
    bool seen = false;
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        // DAMAGE event codes are offsets from the base reported by XDamageQueryExtension.
        if (event.type == m_damageEvent + XDamageNotify) {
            seen = true;
        } else if (event.type == MapNotify && event.xmap.event == m_rootWindow) {
            Window root = 0;
            int x = 0, y = 0;
            unsigned width = 0, height = 0, border = 0, depth = 0;
            // The parent is the root here, so x and y plus the border width give the window's
            // inner top-left on screen.
            if (XGetGeometry(m_display, event.xmap.window, &root, &x, &y, &width, &height, &border, &depth))
                m_mapped.push_back({event.xmap.window,
                                    {x + static_cast<int>(border), y + static_cast<int>(border),
                                     static_cast<int>(width), static_cast<int>(height)}});
            seen = true;
        }
    }
    if (seen)
        XDamageSubtract(m_display, m_damage, None, None);
    return seen;
}

void XScreen::drain() {
    XSync(m_display, False);
    handleEvents();
    m_mapped.clear();
}

std::optional<double> XScreen::waitUntil(const std::function<bool()>& shows, double timeoutMs,
                                         const std::function<void(double)>& tick, int tickUs) {
    const double deadline = nowMs() + timeoutMs;
    // A predicate already true at entry returns at once, with the time of that check.
    if (shows())
        return nowMs();
    pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
    for (;;) {
        XFlush(m_display);
        double now = nowMs();
        if (now > deadline)
            return std::nullopt;
        // With a tick, the wait is cut to tickUs microseconds, so tick runs even without events;
        // otherwise it sleeps until input arrives or the deadline, at least 1 ms.
        if (!XPending(m_display)) {
            if (tick) {
                const timespec wait{0, tickUs * 1000L};
                ppoll(&fd, 1, &wait, nullptr);
            } else {
                poll(&fd, 1, std::max(1, static_cast<int>(deadline - now)));
            }
        }
        now = nowMs();
        if (tick)
            tick(now);
        // shows is evaluated only after damage or a mapping, and the returned time is taken before
        // event handling.
        if (handleEvents() && shows())
            return now;
    }
}

void XScreen::idle(double ms) {
    const double until = nowMs() + ms;
    pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
    // Events are processed and discarded while waiting, so damage from this period does not
    // trigger a later waitUntil.
    for (double now = nowMs(); now < until; now = nowMs()) {
        XFlush(m_display);
        if (!XPending(m_display))
            poll(&fd, 1, std::max(1, static_cast<int>(until - now)));
        handleEvents();
    }
}

} // namespace screen
