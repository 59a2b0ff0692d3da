/*
 * Builds the doorbell on a condition variable, with a slim lock around the flag that Wake sets and
 * Wait tests.
 */
#include "platform/os/Doorbell.h"

#include <windows.h>

namespace vantorix::os {

void Doorbell::Wake() noexcept
{
    auto* lock = reinterpret_cast<SRWLOCK*>(&m_lock);
    AcquireSRWLockExclusive(lock);
    m_rung = 1;
    ReleaseSRWLockExclusive(lock);
    WakeConditionVariable(reinterpret_cast<CONDITION_VARIABLE*>(&m_condition));
}

void Doorbell::Wait(Deadline deadline) noexcept
{
    auto* lock = reinterpret_cast<SRWLOCK*>(&m_lock);
    const int left = deadline.MillisecondsLeft();
    AcquireSRWLockExclusive(lock);
    // The sleep gives up the lock atomically, so a ring cannot fall between this test and the
    // sleep.
    if (!m_rung)
        SleepConditionVariableSRW(reinterpret_cast<CONDITION_VARIABLE*>(&m_condition), lock,
                                  left < 0 ? INFINITE : static_cast<DWORD>(left), 0);
    ReleaseSRWLockExclusive(lock);
}

} // namespace vantorix::os
