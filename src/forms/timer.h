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

private:
    void restart();

    QTimer m_timer;
    std::function<void()> m_handler;
    bool m_enabled = true;
    int m_interval = 0;
};

} // namespace forms
