#pragma once

#include <QTimer>

#include <functional>

namespace forms {

// The slide timer: while enabled, the tick handler runs every `interval` milliseconds. Enabling it or
// changing the interval starts a full interval; an interval of 0 never ticks.
class Timer {
public:
    Timer();

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);

    void onTimer(std::function<void()> handler) { m_handler = std::move(handler); }
    // Told whenever Enabled changes its value (not when it is set to the value it has).
    void onEnabledChanged(std::function<void(bool)> handler) { m_enabledChanged = std::move(handler); }

private:
    void restart();

    QTimer m_timer;
    std::function<void()> m_handler;
    std::function<void(bool)> m_enabledChanged;
    bool m_enabled = true;
    int m_interval = 0;
};

} // namespace forms
