#pragma once

#include "platform/os/Event.h"

namespace vantorix::rtsc {

// How long a caller stays: until a deadline or one of its interrupts. These are merged into a single event, which a
// wait can list beside events of our own.
class Patience final : private os::EventWatch::Listener {
public:
    Patience(os::Deadline deadline, os::Events interrupts) : m_deadline(deadline), m_watch(interrupts, *this)
    {
        if (m_watch.FirstSeen())
            m_interrupted.Set();
    }

    os::Deadline Deadline() const noexcept { return m_deadline; }
    const os::Event& Interrupted() const noexcept { return m_interrupted; }

private:
    void Wake() noexcept override { m_interrupted.Set(); }

    const os::Deadline m_deadline;
    os::Event m_interrupted;
    const os::EventWatch m_watch;
};

} // namespace vantorix::rtsc
