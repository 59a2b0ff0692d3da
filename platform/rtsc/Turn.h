#pragma once

#include "platform/os/Event.h"

#include <mutex>

namespace vantorix::rtsc {

class Turn;

// A lock that is given in the order of asking, so that a busy thread starves nobody, and whose wait can be given up.
class Turnstile {
private:
    friend class Turn;

    std::mutex m_mutex;
    // A queue of the turns themselves, which costs an exchange no allocation. The first has the turn.
    Turn* m_first = nullptr;
    Turn* m_last = nullptr;
};

// A place in a turnstile's queue, from the construction to the destruction.
class Turn {
public:
    explicit Turn(Turnstile& turnstile) : m_turnstile(turnstile)
    {
        const std::lock_guard lock(m_turnstile.m_mutex);
        m_previous = m_turnstile.m_last;
        (m_previous ? m_previous->m_next : m_turnstile.m_first) = this;
        m_turnstile.m_last = this;
        m_turnstile.m_first->m_reached.Set();
    }

    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    ~Turn()
    {
        const std::lock_guard lock(m_turnstile.m_mutex);
        (m_previous ? m_previous->m_next : m_turnstile.m_first) = m_next;
        (m_next ? m_next->m_previous : m_turnstile.m_last) = m_previous;
        if (m_turnstile.m_first)
            m_turnstile.m_first->m_reached.Set();
    }

    // Set once all who came earlier have left.
    const os::Event& Reached() const noexcept { return m_reached; }

private:
    Turnstile& m_turnstile;
    Turn* m_previous = nullptr; // These two are under the turnstile's lock.
    Turn* m_next = nullptr;
    os::Event m_reached;
};

} // namespace vantorix::rtsc
