#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QScreen;

// The monitors of a display, as an operator names them on the command line: by number, counted from 1 left
// to right and then top to bottom, or by the output name the window system gives them (HDMI-1, eDP-1).
struct Monitor {
    QString name;
    QRect geometry; // in the desktop's pixels
    bool primary = false;
};

// The monitors in the order an operator counts them.
std::vector<Monitor> inOperatorOrder(std::vector<Monitor> monitors);

// The monitor (index in `ordered`) a --bildschirm value names: a number from 1, or an output name in any
// letter case; none when it names no monitor.
std::optional<std::size_t> findMonitor(const QString& value, const std::vector<Monitor>& ordered);

// One line per monitor, in operator order: "  1: HDMI-1, 1920 × 1080 bei 0, 0 (Hauptbildschirm)".
QString monitorLines(const std::vector<Monitor>& ordered);

// The message for a --bildschirm value that names no monitor, listing those there are.
QString unknownMonitorMessage(const QString& value, const std::vector<Monitor>& ordered);

// The application's screens, in operator order (needs the application object).
std::vector<Monitor> screenMonitors();
// The screen a --bildschirm value names; without a value the primary one. Null for a value that names none.
QScreen* chosenScreen(const QString& value);

// Whether Qt tries Wayland first: as QT_QPA_PLATFORM asks, else where a compositor is named (WAYLAND_DISPLAY)
// or the session is a Wayland one.
bool qtStartsOnWayland();

// The monitors of the display Qt will start on (the Wayland compositor, else the X server DISPLAY names),
// asked without Qt and without waiting longer than `limitMs` milliseconds for a server that does not
// answer: for the help, before any window system is started. None without a display or when it did not
// answer in time.
std::optional<std::vector<Monitor>> displayMonitors(int limitMs);
