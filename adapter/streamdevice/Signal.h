#pragma once

#include "platform/os/Event.h"

#include <mutex>
#include <vector>

namespace vantorix {

// Tells those who are listening at this moment, and nobody who comes later. There is nothing to reset, so one caller
// can neither take a reply away from another nor inherit a cancellation that was meant for an earlier one.
class Signal {
public:
    // Listens for as long as it lives.
    class Listener {
    public:
        explicit Listener(Signal& signal);
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        ~Listener();

        // Set from the first Raise on.
        const os::Event& Heard() const noexcept { return m_heard; }

    private:
        Signal& m_signal;
        os::Event m_heard;
    };

    // False when nobody was listening.
    bool Raise() noexcept;
    bool HasListeners() const noexcept;

private:
    mutable std::mutex m_mutex;
    std::vector<os::Event*> m_listeners;
};

} // namespace vantorix
