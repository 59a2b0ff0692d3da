#pragma once

#include <mutex>
#include <thread>
#include <utility>

namespace vantorix {

// A thread that is started by whoever needs it first, and costs nothing until then.
class LazyThread {
public:
    // False when it has been started before. Throws when the system has no thread to give.
    template <typename Body>
    bool Start(Body&& body)
    {
        const std::lock_guard lock(m_mutex);
        if (m_started)
            return false;
        m_thread = std::thread(std::forward<Body>(body));
        m_started = true;
        return true;
    }

    // The owner asks the thread to stop, and calls this before it is destroyed. Nothing is started afterwards.
    void Join()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_started = true;
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::mutex m_mutex;
    bool m_started = false;
    std::thread m_thread;
};

} // namespace vantorix
