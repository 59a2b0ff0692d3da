#pragma once

#include "platform/os/Event.h"

#include <mutex>
#include <optional>

namespace vantorix {

// Says when a pulse of the alarm output is over. A pulse that starts during another one gives it a new level and ends
// with it; one that starts any later is timed on its own, however close it comes.
class PulseTimer {
public:
    struct Ended {
        bool level;
        int retries; // How often its end has been sent before, in vain.
    };

    // The output has just been put to `level`.
    void Begin(bool level, os::Deadline end);
    // As Begin, but gives way to any newer pulse: for a pulse whose end did not reach the device.
    void Retry(const Ended& pulse, os::Deadline end);

    // Waits until a pulse is over; nothing once `stop` is set. For one thread only.
    std::optional<Ended> AwaitEnd(const os::Event& stop);

private:
    struct Pulse {
        bool level;
        os::Deadline end;
        int retries;
    };

    std::mutex m_mutex;
    std::optional<Pulse> m_pulse;
    os::Event m_changed;
};

} // namespace vantorix
