/*
 * Builds the doorbell on a futex: Wake sets the word before it wakes a sleeper, and the kernel
 * lets Wait sleep only while the word is still 0.
 */
#include "platform/os/Doorbell.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vantorix::os {

void Doorbell::Wake() noexcept
{
    m_rung = 1;
    syscall(SYS_futex, &m_rung, FUTEX_WAKE_PRIVATE, 1);
}

void Doorbell::Wait(Deadline deadline) noexcept
{
    const int left = deadline.MillisecondsLeft();
    // 1500 ms becomes 1 s and 500,000,000 ns.
    const timespec timeout{left / 1000, left % 1000 * 1'000'000L};
    syscall(SYS_futex, &m_rung, FUTEX_WAIT_PRIVATE, 0, left < 0 ? nullptr : &timeout);
}

} // namespace vantorix::os
