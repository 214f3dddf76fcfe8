/*
 * Lists the connected monitors and picks one from a number or a name given by the operator.
 * Monitors are counted by their top left corner, left to right and then top to bottom; findMonitor
 * takes a 1-based number or a name in that order, and monitorLines prints them numbered the same
 * way for the message about an unknown choice. screenMonitors and chosenScreen read Qt's screens.
 * displayMonitors asks the display server itself: it uses Wayland outputs with xdg-output when Qt
 * would start on Wayland, else X11 through XRandR, each question on a detached thread bound by a
 * time limit.
 */
#include "shell/monitors.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <wayland-client.h>
#include <xdg-output-client.h>

namespace {

// Left to right, then top to bottom, by the top left corner.
bool countedBefore(const QRect& a, const QRect& b) {
    // Compares x first and y only when x is equal: a monitor at (0, 1080) comes before one at
    // (1920, 0).
    return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
}

} // namespace

std::vector<Monitor> inOperatorOrder(std::vector<Monitor> monitors) {
    std::stable_sort(monitors.begin(), monitors.end(), [](const Monitor& a, const Monitor& b) {
        return countedBefore(a.geometry, b.geometry);
    });
    return monitors;
}

std::optional<std::size_t> findMonitor(const QString& value, const std::vector<Monitor>& ordered) {
    bool isNumber = false;
    // A value that reads as a number is only ever taken as a number: "2" gives index 1, while "0"
    // or "4" with three monitors gives nothing, with no fallback to the names. Otherwise the first
    // name equal to the trimmed value, ignoring case, wins.
    const int number = value.trimmed().toInt(&isNumber);
    if (isNumber)
        return number >= 1 && std::size_t(number) <= ordered.size() ? std::optional(std::size_t(number - 1))
                                                                    : std::nullopt;
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (ordered[i].name.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

QString monitorLines(const std::vector<Monitor>& ordered) {
    QString lines;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const Monitor& m = ordered[i];
        // Numbers each line with i + 1, so each printed number is what findMonitor accepts for
        // that monitor. A monitor without a name shows "ohne Namen", the primary one gets a
        // suffix, and each line ends in a newline.
        lines += QStringLiteral("  %1: %2, %3 × %4 bei %5, %6%7\n")
                     .arg(i + 1)
                     .arg(m.name.isEmpty() ? QStringLiteral("ohne Namen") : m.name)
                     .arg(m.geometry.width())
                     .arg(m.geometry.height())
                     .arg(m.geometry.x())
                     .arg(m.geometry.y())
                     .arg(m.primary ? QStringLiteral(" (Hauptbildschirm)") : QString());
    }
    return lines;
}

QString unknownMonitorMessage(const QString& value, const std::vector<Monitor>& ordered) {
    return QStringLiteral("Den Bildschirm „%1“ gibt es nicht. Angeschlossen sind:\n%2")
        .arg(value, monitorLines(ordered));
}

namespace {

// Keeps each Monitor beside its QScreen through the sort. The comparator and the stable sort are
// those of inOperatorOrder, so an index that findMonitor finds in monitorsOf(screens) picks the
// matching screen here.
std::vector<std::pair<Monitor, QScreen*>> orderedScreens() {
    std::vector<std::pair<Monitor, QScreen*>> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens())
        screens.push_back({{screen->name(), screen->geometry(), screen == primary}, screen});
    std::stable_sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) {
        return countedBefore(a.first.geometry, b.first.geometry);
    });
    return screens;
}

std::vector<Monitor> monitorsOf(const std::vector<std::pair<Monitor, QScreen*>>& screens) {
    std::vector<Monitor> monitors;
    monitors.reserve(screens.size());
    for (const auto& [monitor, screen] : screens)
        monitors.push_back(monitor);
    return monitors;
}

} // namespace

std::vector<Monitor> screenMonitors() {
    return monitorsOf(orderedScreens());
}

QScreen* chosenScreen(const QString& value) {
    // An empty value means the primary screen, and a value that matches no monitor gives null.
    // at() stays in range, as findMonitor only returns indexes below the count.
    if (value.isEmpty())
        return QGuiApplication::primaryScreen();
    const auto screens = orderedScreens();
    const std::optional<std::size_t> index = findMonitor(value, monitorsOf(screens));
    return index ? screens.at(*index).second : nullptr;
}

namespace {

using MaybeMonitors = std::optional<std::vector<Monitor>>;

// Asks on a thread of its own, since a display connection waits as long as the server takes. An answer
// that does not come within `limitMs` milliseconds is left behind with its thread, which ends with the
// program.
MaybeMonitors askedWithin(int limitMs, std::function<MaybeMonitors()> ask) {
    // The promise is shared with the thread, so it stays alive when this function returns early on
    // a timeout, and the late set_value still has a place to go. Only answers that come in time
    // are put into operator order.
    auto result = std::make_shared<std::promise<MaybeMonitors>>();
    auto answer = result->get_future();
    std::thread([result, ask = std::move(ask)] { result->set_value(ask()); }).detach();
    if (answer.wait_for(std::chrono::milliseconds(limitMs)) != std::future_status::ready)
        return std::nullopt;
    MaybeMonitors monitors = answer.get();
    if (monitors)
        monitors = inOperatorOrder(std::move(*monitors));
    return monitors;
}

MaybeMonitors askX11() {
    MaybeMonitors monitors;
    // No display gives an empty optional, as does a failed XRRGetMonitors; a successful call that
    // finds no monitors gives an empty list instead. True asks for active monitors only, and a
    // missing atom name becomes an empty name.
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return monitors;
    int count = 0;
    if (XRRMonitorInfo* info = XRRGetMonitors(x, DefaultRootWindow(x), True, &count)) {
        monitors.emplace();
        for (int i = 0; i < count; ++i) {
            char* name = XGetAtomName(x, info[i].name);
            monitors->push_back({QString::fromLocal8Bit(name ? name : ""),
                                 QRect(info[i].x, info[i].y, info[i].width, info[i].height),
                                 info[i].primary != 0});
            XFree(name);
        }
        XRRFreeMonitors(info);
    }
    XCloseDisplay(x);
    return monitors;
}

// One output of a Wayland compositor as its events describe it: in the desktop's pixels where the
// compositor tells them (xdg-output, as Qt asks too; its events come after the output's own), else from
// its current mode and scale.
struct WaylandOutput {
    wl_output* output = nullptr;
    zxdg_output_v1* described = nullptr;
    QString name;
    QPoint position;
    QSize size;          // in the desktop's pixels, as xdg-output tells it
    QSize mode;          // in device pixels
    int scale = 1;       // device pixels per desktop pixel
    bool turned = false; // turned by a quarter: the mode's width runs down the desktop

    // The xdg-output size wins when it came. Otherwise the mode is divided by the scale (at least
    // 1) and swapped for a quarter turn: a 3840 × 2160 mode at scale 2, turned, gives 1080 × 1920.
    Monitor monitor(bool primary) const {
        QSize shown = size;
        if (shown.isEmpty()) {
            shown = mode / std::max(1, scale);
            if (turned)
                shown.transpose();
        }
        return {name, QRect(position, shown), primary};
    }
};

struct WaylandOutputs {
    std::vector<std::unique_ptr<WaylandOutput>> outputs;
    zxdg_output_manager_v1* describer = nullptr;
};

WaylandOutput& outputOf(void* data) {
    return *static_cast<WaylandOutput*>(data);
}

const wl_output_listener outputListener{
    [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char*,
       int32_t transform) {
        outputOf(data).position = {x, y};
        outputOf(data).turned = transform % 2 == 1; // 90 and 270 degrees, also flipped
    },
    [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
        // Only the current mode is kept; any other modes the output lists are ignored.
        if (flags & WL_OUTPUT_MODE_CURRENT)
            outputOf(data).mode = {width, height};
    },
    [](void*, wl_output*) {},
    [](void* data, wl_output*, int32_t factor) { outputOf(data).scale = factor; },
    [](void* data, wl_output*, const char* name) { outputOf(data).name = QString::fromUtf8(name); },
    [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener describedListener{
    [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
        outputOf(data).position = {x, y};
    },
    [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
        outputOf(data).size = {width, height};
    },
    [](void*, zxdg_output_v1*) {},
    [](void* data, zxdg_output_v1*, const char* name) { outputOf(data).name = QString::fromUtf8(name); },
    [](void*, zxdg_output_v1*, const char*) {},
};

const wl_registry_listener registryListener{
    [](void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t version) {
        auto& found = *static_cast<WaylandOutputs*>(data);
        if (std::strcmp(interface, wl_output_interface.name) == 0) {
            // Each output is held by a unique_ptr, so the address handed to its listeners stays
            // the same as the vector grows. Binding at most version 4 keeps the events within the
            // six handlers of outputListener.
            auto output = std::make_unique<WaylandOutput>();
            output->output = static_cast<wl_output*>(
                wl_registry_bind(registry, id, &wl_output_interface, std::min<uint32_t>(version, 4)));
            wl_output_add_listener(output->output, &outputListener, output.get());
            found.outputs.push_back(std::move(output));
        } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
            // Version 2 names the outputs.
            found.describer = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
                registry, id, &zxdg_output_manager_v1_interface, std::min<uint32_t>(version, 3)));
        }
    },
    [](void*, wl_registry*, uint32_t) {},
};

// Wayland names no primary output; the first one the compositor announces is the primary screen to Qt,
// and so the one the program opens on without --bildschirm.
MaybeMonitors askWayland() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    WaylandOutputs found;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &found);
    MaybeMonitors monitors;
    // The first round trip announces the outputs, the second describes them.
    if (wl_display_roundtrip(display) >= 0) {
        for (const auto& o : found.outputs) {
            // Without an xdg-output manager no output is described, and monitor() falls back to
            // mode and scale.
            if (!found.describer)
                break;
            o->described = zxdg_output_manager_v1_get_xdg_output(found.describer, o->output);
            zxdg_output_v1_add_listener(o->described, &describedListener, o.get());
        }
        if (wl_display_roundtrip(display) >= 0) {
            // If either round trip fails, monitors stays empty, meaning no answer. The first
            // output pushed is the only one marked primary, since monitors->empty() holds only
            // then.
            monitors.emplace();
            for (const auto& o : found.outputs)
                monitors->push_back(o->monitor(monitors->empty()));
        }
    }
    // Cleanup runs whatever the round trips gave. It destroys each description before its output,
    // then the manager, the registry and the connection.
    for (const auto& o : found.outputs) {
        if (o->described)
            zxdg_output_v1_destroy(o->described);
        wl_output_destroy(o->output);
    }
    if (found.describer)
        zxdg_output_manager_v1_destroy(found.describer);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return monitors;
}

} // namespace

bool qtStartsOnWayland() {
    // A platform named in QT_QPA_PLATFORM decides on its own: "wayland-egl" counts, "xcb" does
    // not. Otherwise a set WAYLAND_DISPLAY or a Wayland session type counts.
    const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!asked.isEmpty())
        return asked.startsWith(QLatin1String("wayland"));
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

std::optional<std::vector<Monitor>> displayMonitors(int limitMs) {
    // As Qt does, X11 when Wayland cannot be had: no compositor, or Qt's Wayland platform not installed.
    const bool waylandPlatform = QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                               QStringLiteral("/platforms/libqwayland-generic.so"));
    // A Wayland question that fails or times out falls through to X11. Each try gets its own
    // limitMs, so the whole wait can reach about twice that; without DISPLAY there is no X11 to
    // ask, and the answer is none.
    if (waylandPlatform && qtStartsOnWayland()) {
        if (auto monitors = askedWithin(limitMs, askWayland))
            return monitors;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    return askedWithin(limitMs, askX11);
}
