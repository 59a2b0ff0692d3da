#include "adapter/streamdevice/Signal.h"

#include <algorithm>

namespace vantorix {

Signal::Listener::Listener(Signal& signal, Source source) : m_signal(signal), m_source(source)
{
    const std::lock_guard lock(m_signal.m_mutex);
    m_signal.m_listeners.push_back(this);
}

Signal::Listener::~Listener()
{
    const std::lock_guard lock(m_signal.m_mutex);
    std::erase(m_signal.m_listeners, this);
}

bool Signal::Raise(Source source) noexcept
{
    const std::lock_guard lock(m_mutex);
    bool heard = false;
    for (Listener* listener : m_listeners) {
        if (Hears(*listener, source)) {
            listener->m_heard.Set();
            heard = true;
        }
    }
    return heard;
}

bool Signal::HasListeners(Source source) const noexcept
{
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [source](const Listener* listener) { return Hears(*listener, source); });
}

} // namespace vantorix
