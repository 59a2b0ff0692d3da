#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <optional>

namespace vantorix::os {

using Clock = std::chrono::steady_clock;

// When a wait gives up: after a time from now, at a moment, or never.
class Deadline {
public:
    constexpr Deadline(Clock::time_point moment) noexcept : m_moment(moment) {}

    template <typename Rep, typename Period>
    Deadline(std::chrono::duration<Rep, Period> fromNow) noexcept : m_moment(Clock::now() + fromNow)
    {
    }

    bool IsNever() const noexcept { return m_moment == Clock::time_point::max(); }
    bool HasPassed() const noexcept { return Clock::now() >= m_moment; }

    // For the system's waits: rounded up, -1 for never, and cut to what an int holds.
    int MillisecondsLeft() const noexcept;

private:
    Clock::time_point m_moment;
};

inline constexpr Deadline kNever{Clock::time_point::max()};

class EventWatch;

// A manual-reset event. It takes no handle of the system, so making one cannot fail. As on Windows, a thread that is
// waiting when the event is set is released even if the event is reset at once.
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set() noexcept;
    void Reset() noexcept;
    bool IsSet() const noexcept;

    // False when the deadline came first.
    bool Wait(Deadline deadline = kNever) const;

private:
    friend class EventWatch;

    struct Link {
        const Event* event = nullptr;
        EventWatch* watch = nullptr;
        Link* next = nullptr;
        std::atomic<bool> seen = false;
    };

    mutable std::mutex m_mutex;
    mutable Link* m_watchers = nullptr;
    bool m_set = false;
};

using Events = std::initializer_list<const Event*>;

// The position of the first of the events that is set; nothing when the deadline came first.
std::optional<std::size_t> WaitAny(Events events, Deadline deadline = kNever);

// Watches some events for as long as it lives: what a wait for events and something else is built from.
class EventWatch {
public:
    // Called on the thread that sets one of the events, under that event's lock.
    class Listener {
    public:
        virtual void Wake() noexcept = 0;

    protected:
        ~Listener() = default;
    };

    EventWatch(Events events, Listener& listener);
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;
    ~EventWatch();

    // The position of the first of the events that is set or has been since the watch began.
    std::optional<std::size_t> FirstSeen() const noexcept;

private:
    friend class Event;

    static constexpr std::size_t kMaxEvents = 6;

    Listener& m_listener;
    Event::Link m_links[kMaxEvents];
    std::size_t m_count = 0;
};

} // namespace vantorix::os
