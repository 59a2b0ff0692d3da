#pragma once

#include "platform/os/Event.h"

#include <list>
#include <mutex>

namespace vantorix::rtsc {

// A lock that is given in the order of asking, so that a busy thread starves nobody, and whose wait can be given up.
class Turnstile {
private:
    friend class Turn;

    std::mutex m_mutex;
    std::list<os::Event*> m_queue; // The first has the turn.
};

// A place in a turnstile's queue, from the construction to the destruction.
class Turn {
public:
    explicit Turn(Turnstile& turnstile) : m_turnstile(turnstile)
    {
        const std::lock_guard lock(m_turnstile.m_mutex);
        m_turnstile.m_queue.push_back(&m_reached);
        m_turnstile.m_queue.front()->Set();
    }

    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    ~Turn()
    {
        const std::lock_guard lock(m_turnstile.m_mutex);
        m_turnstile.m_queue.remove(&m_reached);
        if (!m_turnstile.m_queue.empty())
            m_turnstile.m_queue.front()->Set();
    }

    // Set once all who came earlier have left.
    const os::Event& Reached() const noexcept { return m_reached; }

private:
    Turnstile& m_turnstile;
    os::Event m_reached;
};

} // namespace vantorix::rtsc
