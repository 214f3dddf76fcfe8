#include "forms/timer.h"

#include "forms/runtime.h"

namespace forms {

Timer::Timer() {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_handler)
            dispatch(m_handler);
    });
}

void Timer::setEnabled(bool on) {
    m_enabled = on;
    restart();
}

void Timer::setInterval(int milliseconds) {
    m_interval = milliseconds;
    restart();
}

void Timer::restart() {
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace forms
