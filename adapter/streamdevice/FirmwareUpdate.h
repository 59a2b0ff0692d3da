#pragma once

#include "platform/os/Event.h"

#include <mutex>
#include <optional>

namespace vantorix {

// A device falls silent while it is being flashed, so the ping thread forgives failed pings from the text that
// announces an update until the one that reports it done. But no longer than kLimit: a device that restarts without
// that text would otherwise never be found lost and opened again. For one writer and one reader.
class FirmwareUpdate {
public:
    // Well above the few minutes that a flash takes.
    static constexpr std::chrono::minutes kLimit{10};

    // An announcement during an update does not prolong it.
    void Start(os::Clock::time_point now);
    void End();

    // Whether a device that does not answer at `now` is still taken to be flashing.
    bool ExcusesSilence(os::Clock::time_point now) const;

private:
    bool IsRunning(os::Clock::time_point now) const; // Under m_mutex.

    mutable std::mutex m_mutex;
    std::optional<os::Clock::time_point> m_started;
};

} // namespace vantorix
