#include "shell/monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

// Left to right, then top to bottom, by the top left corner.
bool countedBefore(const QRect& a, const QRect& b) {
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
    if (value.isEmpty())
        return QGuiApplication::primaryScreen();
    const auto screens = orderedScreens();
    const std::optional<std::size_t> index = findMonitor(value, monitorsOf(screens));
    return index ? screens.at(*index).second : nullptr;
}

std::optional<std::vector<Monitor>> x11Monitors(int limitMs) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    // Xlib waits as long as the X server takes. The asking runs on a thread of its own; one that does not
    // finish in time is left behind, and ends with the program.
    auto result = std::make_shared<std::promise<std::optional<std::vector<Monitor>>>>();
    auto answer = result->get_future();
    std::thread([result] {
        std::optional<std::vector<Monitor>> monitors;
        if (Display* x = XOpenDisplay(nullptr)) {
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
        }
        result->set_value(std::move(monitors));
    }).detach();
    if (answer.wait_for(std::chrono::milliseconds(limitMs)) != std::future_status::ready)
        return std::nullopt;
    std::optional<std::vector<Monitor>> monitors = answer.get();
    if (monitors)
        monitors = inOperatorOrder(std::move(*monitors));
    return monitors;
}
