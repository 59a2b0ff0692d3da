/*
 * Lets a thread sleep until one of several events is set or a deadline passes. WaitAny hangs an
 * EventWatch on the events with a Doorbell as its listener; Set marks the links of its watchers
 * and wakes them, and the waiter reads the marks. An event's mutex guards its state and its list
 * of watchers, while the marks are atomic because FirstSeen reads them without that lock.
 */
#include "platform/os/Event.h"

#include "platform/os/Doorbell.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace vantorix::os {

int Deadline::MillisecondsLeft() const noexcept
{
    if (IsNever())
        return -1;
    // Rounding down would turn the last 0.3 ms into 0 and make the loop in WaitAny spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_moment - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(+left)>(left, 0, INT_MAX));
}

void Event::Set() noexcept
{
    const std::lock_guard lock(m_mutex);
    m_set = true;
    for (Link* link = m_watchers; link; link = link->next) {
        // The mark stays when the event is reset, and a link that already has it causes no second
        // wake.
        if (!link->seen.exchange(true))
            link->watch->m_listener.Wake();
    }
}

void Event::Reset() noexcept
{
    const std::lock_guard lock(m_mutex);
    m_set = false;
}

bool Event::IsSet() const noexcept
{
    const std::lock_guard lock(m_mutex);
    return m_set;
}

bool Event::Wait(Deadline deadline) const
{
    return WaitAny({this}, deadline).has_value();
}

std::optional<std::size_t> WaitAny(Events events, Deadline deadline)
{
    // Declared before the watch so that it is destroyed after it: Set may ring until the watch has
    // left the events.
    Doorbell doorbell;
    const EventWatch watch(events, doorbell);
    while (!watch.FirstSeen() && !deadline.HasPassed())
        doorbell.Wait(deadline);
    return watch.FirstSeen();
}

EventWatch::EventWatch(Events events, Listener& listener) : m_listener(listener)
{
    // Must come before the first link is hung, since no destructor runs after a constructor
    // throws.
    if (events.size() > kMaxEvents)
        throw std::length_error("too many events for one wait");
    for (const Event* event : events) {
        Event::Link& link = m_links[m_count++];
        // Reading the state and joining the list under one lock leaves no gap in which a Set could
        // be missed.
        const std::lock_guard lock(event->m_mutex);
        link.event = event;
        link.watch = this;
        link.seen = event->m_set;
        link.next = event->m_watchers;
        event->m_watchers = &link;
    }
}

EventWatch::~EventWatch()
{
    for (std::size_t i = 0; i < m_count; ++i) {
        const Event::Link& link = m_links[i];
        // Waits for a Set in progress, which may still be using the link.
        const std::lock_guard lock(link.event->m_mutex);
        Event::Link** place = &link.event->m_watchers;
        while (*place != &link)
            place = &(*place)->next;
        *place = link.next;
    }
}

std::optional<std::size_t> EventWatch::FirstSeen() const noexcept
{
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_links[i].seen)
            return i;
    }
    return std::nullopt;
}

} // namespace vantorix::os
