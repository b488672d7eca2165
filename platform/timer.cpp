/*
 * Runs a handler periodically from a QTimer. The constructor and both setters settle the clock
 * through update(), and each timeout passes through Fire(), which a caller may also invoke
 * directly; one flag shared by all timers cuts off the timeouts alone.
 */
#include "timer.h"

#include "dispatch.h"

namespace {
bool s_eventLoopTicks = true;
} // namespace

TTimer::TTimer(QObject *owner, int interval, bool enabled)
    : QObject(owner), m_interval(interval), m_enabled(enabled)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (s_eventLoopTicks)
            Fire();
    });
    update();
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void TTimer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    update();
}

void TTimer::update()
{
    // Starting a running QTimer restarts its count, as a changed interval must.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void TTimer::Fire()
{
    // Checked again here because a direct call can come while the clock is stopped.
    if (m_enabled && m_interval > 0 && m_onTimer)
        dispatch::guarded(m_onTimer);
}

void TTimer::setEventLoopTicks(bool on)
{
    s_eventLoopTicks = on;
}

bool TTimer::eventLoopTicks()
{
    return s_eventLoopTicks;
}
