#include "adapter/streamdevice/PulseTimer.h"

namespace vantorix {

void PulseTimer::Begin(bool level, os::Deadline end)
{
    const std::lock_guard lock(m_mutex);
    if (m_pulse && m_pulse->retries == 0 && !m_pulse->end.HasPassed())
        end = m_pulse->end;
    m_pulse = Pulse{level, end, 0};
    m_changed.Set();
}

void PulseTimer::Retry(const Ended& pulse, os::Deadline end)
{
    const std::lock_guard lock(m_mutex);
    if (!m_pulse)
        m_pulse = Pulse{pulse.level, end, pulse.retries + 1};
    m_changed.Set();
}

std::optional<PulseTimer::Ended> PulseTimer::AwaitEnd(const os::Event& stop)
{
    while (!stop.IsSet()) {
        std::unique_lock lock(m_mutex);
        const os::Deadline end = m_pulse ? m_pulse->end : os::kNever;
        if (end.HasPassed()) {
            const Ended ended{m_pulse->level, m_pulse->retries};
            m_pulse.reset();
            return ended;
        }
        m_changed.Reset();
        lock.unlock();
        os::WaitAny({&stop, &m_changed}, end);
    }
    return std::nullopt;
}

} // namespace vantorix
