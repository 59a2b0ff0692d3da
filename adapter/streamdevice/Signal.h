#pragma once

#include "platform/os/Event.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace vantorix {

// Tells those who are listening at this moment, and nobody who comes later. There is nothing to reset, so one caller
// can neither take a reply away from another nor inherit a cancellation that was meant for an earlier one.
class Signal {
public:
    // Where a signal comes from: the device's connections are numbered from 1. A listener for any source hears every
    // Raise, and a Raise from any source reaches every listener.
    using Source = std::uint64_t;
    static constexpr Source kAnySource = 0;

    // Listens for as long as it lives.
    class Listener {
    public:
        explicit Listener(Signal& signal, Source source = kAnySource);
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        ~Listener();

        // Set from the first Raise on.
        const os::Event& Heard() const noexcept { return m_heard; }

    private:
        friend class Signal;

        Signal& m_signal;
        const Source m_source;
        os::Event m_heard;
    };

    // False when nobody was listening for that source.
    bool Raise(Source source = kAnySource) noexcept;
    bool HasListeners(Source source = kAnySource) const noexcept;

private:
    static bool Hears(const Listener& listener, Source source) noexcept
    {
        return listener.m_source == kAnySource || source == kAnySource || listener.m_source == source;
    }

    mutable std::mutex m_mutex;
    std::vector<Listener*> m_listeners;
};

} // namespace vantorix
