#pragma once

#include "platform/os/Event.h"

#include <cstdint>

namespace vantorix::os {

// Lets one thread sleep until another wakes it. A wake that comes first is not lost. It stands in for
// std::condition_variable, whose time-outs follow the wall clock on Windows: setting the clock back would stall the
// keep-alive.
class Doorbell final : public EventWatch::Listener {
public:
    void Wake() noexcept override;

    // May also return early.
    void Wait(Deadline deadline) noexcept;

private:
    std::atomic<std::uint32_t> m_rung = 0;
    // A slim lock and a condition variable of Windows: each is one pointer that starts as null.
    [[maybe_unused]] void* m_lock = nullptr;
    [[maybe_unused]] void* m_condition = nullptr;
};

} // namespace vantorix::os
