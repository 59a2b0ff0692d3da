#pragma once

#include "platform/os/Event.h"

#include <list>
#include <mutex>

namespace vantorix::simulator {

// A value that threads share and wait on.
template <typename State>
class Monitor {
public:
    explicit Monitor(State state) : m_state(std::move(state)) {}

    template <typename Reader>
    auto Read(Reader read) const
    {
        const std::lock_guard lock(m_mutex);
        return read(m_state);
    }

    template <typename Writer>
    auto Change(Writer write)
    {
        const std::lock_guard lock(m_mutex);
        for (os::Event& waiter : m_waiters)
            waiter.Set();
        return write(m_state);
    }

    // What `read` gives as soon as that converts to true, or else at the deadline.
    template <typename Reader>
    auto WaitUntil(os::Deadline deadline, Reader read) const
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (auto result = read(m_state); result || deadline.HasPassed())
                return result;
            const auto changed = m_waiters.emplace(m_waiters.end());
            lock.unlock();
            changed->Wait(deadline);
            lock.lock();
            m_waiters.erase(changed);
        }
    }

private:
    mutable std::mutex m_mutex;
    mutable std::list<os::Event> m_waiters;
    State m_state;
};

} // namespace vantorix::simulator
