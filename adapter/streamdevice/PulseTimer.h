#pragma once

#include "platform/os/Event.h"

#include <mutex>
#include <optional>

namespace vantorix {

// Says when a pulse of the alarm output is over. A pulse that starts during another one gives it a new level and ends
// with it; one that starts any later is timed on its own, however close it comes.
class PulseTimer {
public:
    // The output has just been put to `level`.
    void Begin(bool level, os::Deadline end);
    // As Begin, but gives way to any newer pulse: for a pulse whose end did not reach the device.
    void Prolong(bool level, os::Deadline end);

    // Waits until a pulse is over and gives its level; nothing once `stop` is set. For one thread only.
    std::optional<bool> AwaitEnd(const os::Event& stop);

private:
    struct Pulse {
        bool level;
        os::Deadline end;
        bool prolonged;
    };

    std::mutex m_mutex;
    std::optional<Pulse> m_pulse;
    os::Event m_changed;
};

} // namespace vantorix
