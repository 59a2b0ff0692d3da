#include "adapter/streamdevice/PulseTimer.h"

namespace vantorix {

void PulseTimer::Begin(bool level, os::Deadline end)
{
    const std::lock_guard lock(m_mutex);
    if (m_pulse && !m_pulse->prolonged && !m_pulse->end.HasPassed())
        end = m_pulse->end;
    m_pulse = Pulse{level, end, false};
    m_changed.Set();
}

void PulseTimer::Prolong(bool level, os::Deadline end)
{
    const std::lock_guard lock(m_mutex);
    if (!m_pulse)
        m_pulse = Pulse{level, end, true};
    m_changed.Set();
}

std::optional<bool> PulseTimer::AwaitEnd(const os::Event& stop)
{
    while (!stop.IsSet()) {
        std::unique_lock lock(m_mutex);
        const os::Deadline end = m_pulse ? m_pulse->end : os::kNever;
        if (end.HasPassed()) {
            const bool level = m_pulse->level;
            m_pulse.reset();
            return level;
        }
        m_changed.Reset();
        lock.unlock();
        os::WaitAny({&stop, &m_changed}, end);
    }
    return std::nullopt;
}

} // namespace vantorix
