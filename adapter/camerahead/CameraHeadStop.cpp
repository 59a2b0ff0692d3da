// The thread that ends timed moves.

#include "adapter/camerahead/CameraHead.h"

namespace vantorix {
namespace {

constexpr std::chrono::milliseconds kDurationUnit{50};

} // namespace

// After a failure timed moves run on until the host stops them, and the next Initialize tries again.
void CCameraHead::StartStopThread() noexcept
{
    Contained(kClassName, "Initialize", [&] { m_hDiscretePTZThread.Start([this] { DiscretePTZStopCmd(); }); });
}

// The duration is copied, because the stop of an earlier move may be built before the thread gets to read it.
void CCameraHead::ScheduleStop()
{
    m_nStopDelay = m_nPTZDuration;
    m_hDiscretePTZEvent.Set();
}

// A move that starts during the wait is stopped with the one before it, and once more after its own time.
void CCameraHead::DiscretePTZStopCmd() noexcept
{
    while (!m_hStopEvent.IsSet()) {
        Contained(kClassName, "DiscretePTZStopCmd", [&] {
            os::WaitAny({&m_hStopEvent, &m_hDiscretePTZEvent});
            m_hDiscretePTZEvent.Reset();
            if (!m_hStopEvent.Wait(m_nStopDelay.load() * kDurationUnit))
                Scaled("DiscretePTZStopCmd", PTZCommand::Stop);
        });
    }
}

} // namespace vantorix
