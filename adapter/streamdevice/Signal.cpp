#include "adapter/streamdevice/Signal.h"

namespace vantorix {

Signal::Listener::Listener(Signal& signal) : m_signal(signal)
{
    const std::lock_guard lock(m_signal.m_mutex);
    m_signal.m_listeners.push_back(&m_heard);
}

Signal::Listener::~Listener()
{
    const std::lock_guard lock(m_signal.m_mutex);
    std::erase(m_signal.m_listeners, &m_heard);
}

bool Signal::Raise() noexcept
{
    const std::lock_guard lock(m_mutex);
    for (os::Event* heard : m_listeners)
        heard->Set();
    return !m_listeners.empty();
}

bool Signal::HasListeners() const noexcept
{
    const std::lock_guard lock(m_mutex);
    return !m_listeners.empty();
}

} // namespace vantorix
