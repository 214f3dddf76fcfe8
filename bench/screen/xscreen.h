#pragma once
// What reaches the screen of an X server, seen from outside the programs that draw on it: damage
// notifications on the root window (X DAMAGE), pixels read back from the frame buffer, top-level windows as
// they are mapped, and input injected as a viewer's (XTEST).

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace screen {

// Milliseconds on the monotonic clock.
double nowMs();

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
bool near(Rgb a, Rgb b, int tolerance);

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A copy of part of the screen.
class Pixels {
public:
    Pixels(Rect area, std::vector<Rgb> pixels) : m_area(area), m_pixels(std::move(pixels)) {}
    // A pixel by screen position; black outside the copied area.
    Rgb at(int x, int y) const;
    // The mean of a square of (2 * radius + 1)² pixels around a screen position.
    Rgb mean(int x, int y, int radius) const;
    int count(Rect area, const std::function<bool(Rgb)>& match) const;

private:
    Rect m_area;
    std::vector<Rgb> m_pixels;
};

class XScreen {
public:
    // Connects to `display`; throws std::runtime_error when it or an extension is missing.
    explicit XScreen(const std::string& display);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // Paints the root window in one colour that no program under test draws, so "still the root" is
    // an exact test.
    void setRootColor(Rgb color);
    Rgb rootColor() const { return m_root; }

    Pixels grab(Rect area);

    // Input as the server gets it from a device. Both return the time at which the event that acts
    // (the button's release, the key's press) was sent. `holdMs` is how long the button stays down.
    double click(int x, int y, int holdMs = 25);
    double key(const char* keysym);
    void movePointer(int x, int y);

    // Forgets damage and mapped windows seen so far.
    void drain();

    // Top-level windows mapped since the last drain, with their geometry, in the order they were mapped.
    struct Mapped {
        Window id;
        Rect geometry;
    };
    const std::vector<Mapped>& mapped() const { return m_mapped; }

    // Waits until `shows` holds: it is asked once now and again after each damage notification (and each
    // newly mapped window). Returns the time the notification arrived after which it held, or nothing when
    // `timeoutMs` passed first. `tick`, when given, is called at least every `tickUs` microseconds while
    // waiting, with the current time.
    std::optional<double> waitUntil(const std::function<bool()>& shows, double timeoutMs,
                                    const std::function<void(double)>& tick = {}, int tickUs = 250);

    // Keeps handling events for a while (damage is dropped).
    void idle(double ms);

private:
    // Handles queued events; true when one of them was damage or a map.
    bool handleEvents();

    Display* m_display = nullptr;
    Window m_rootWindow = 0;
    Damage m_damage = 0;
    int m_damageEvent = 0;
    Rgb m_root;
    std::vector<Mapped> m_mapped;
};

} // namespace screen
