/*
 * Tests events that stay set until reset, waiting for one of several, and watches that notice a
 * set even after it has been undone.
 */
#include "platform/os/Event.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace vantorix::os {
namespace {

using namespace std::chrono_literals;

TEST(Event, StaysSetUntilResetAndTheFirstOfSeveralWins)
{
    Event first, second;
    const auto start = Clock::now();
    EXPECT_EQ(WaitAny({&first, &second}, 50ms), std::nullopt);
    EXPECT_GE(Clock::now() - start, 50ms);

    second.Set();
    EXPECT_EQ(WaitAny({&first, &second}), 1u);
    first.Set();
    // Both are set, and the lower index wins although the second was set earlier.
    EXPECT_EQ(WaitAny({&first, &second}, 0ms), 0u);
    first.Reset();
    EXPECT_FALSE(first.Wait(0ms));
    // Waiting does not reset an event.
    EXPECT_TRUE(second.IsSet());
}

TEST(Event, AWatchSeesASetThatIsResetAtOnce)
{
    struct Counter final : EventWatch::Listener {
        void Wake() noexcept override { ++wakes; }
        int wakes = 0;
    } counter;
    Event event;
    {
        const EventWatch watch({&event}, counter);
        event.Set();
        event.Reset();
        // The event is no longer set, so only the watch can still tell.
        EXPECT_EQ(watch.FirstSeen(), 0u);
    }
    // The watch is gone, so this must not reach the counter.
    event.Set();
    EXPECT_EQ(counter.wakes, 1);
}

TEST(Event, ReleasesEveryWaiterWhileOthersComeAndGo)
{
    Event go, never;
    std::vector<std::future<void>> waiters;
    for (int i = 0; i < 8; ++i) {
        waiters.push_back(std::async(std::launch::async, [&, i] {
            // Odd waiters block for good, while even ones give up each millisecond and join again,
            // so the list of waiters keeps changing when go is set.
            while (!WaitAny({&never, &go}, i % 2 ? kNever : Deadline(1ms))) {
            }
        }));
    }
    std::this_thread::sleep_for(50ms);
    go.Set();
    for (auto& waiter : waiters)
        EXPECT_EQ(waiter.wait_for(20s), std::future_status::ready);
}

} // namespace
} // namespace vantorix::os
