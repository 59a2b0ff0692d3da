#include "adapter/streamdevice/FirmwareUpdate.h"

namespace vantorix {

void FirmwareUpdate::Start(os::Clock::time_point now)
{
    const std::lock_guard lock(m_mutex);
    if (!IsRunning(now))
        m_started = now;
}

void FirmwareUpdate::End()
{
    const std::lock_guard lock(m_mutex);
    m_started.reset();
}

bool FirmwareUpdate::ExcusesSilence(os::Clock::time_point now) const
{
    const std::lock_guard lock(m_mutex);
    return IsRunning(now);
}

bool FirmwareUpdate::IsRunning(os::Clock::time_point now) const
{
    return m_started && now - *m_started < kLimit;
}

} // namespace vantorix
