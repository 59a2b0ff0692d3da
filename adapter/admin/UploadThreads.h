#pragma once

#include <atomic>
#include <list>
#include <thread>
#include <utility>

namespace vantorix {

// The threads of one object's uploads. A thread lives on after its upload's final status for as long as the host's
// sink takes, while the next upload may already run: so nobody waits for it. It is joined once it has returned, by the
// next start, and the release joins whatever is left. Its owner calls it from one thread at a time.
class UploadThreads {
public:
    UploadThreads() = default;
    UploadThreads(const UploadThreads&) = delete;
    UploadThreads& operator=(const UploadThreads&) = delete;
    ~UploadThreads() { JoinAll(); }

    // Throws when the system has no thread to give.
    template <typename Body>
    void Start(Body body)
    {
        JoinReturned();
        Thread& thread = m_threads.emplace_back();
        try {
            thread.handle = std::thread([body = std::move(body), &hasReturned = thread.hasReturned]() mutable {
                body();
                hasReturned = true;
            });
        } catch (...) {
            m_threads.pop_back();
            throw;
        }
    }

    // The owner has asked them to stop.
    void JoinAll()
    {
        for (Thread& thread : m_threads)
            thread.handle.join();
        m_threads.clear();
    }

private:
    struct Thread {
        std::thread handle;
        std::atomic<bool> hasReturned = false; // Its last touch of the object: joining it is then a matter of moments.
    };

    void JoinReturned()
    {
        std::erase_if(m_threads, [](Thread& thread) {
            if (!thread.hasReturned)
                return false;
            thread.handle.join();
            return true;
        });
    }

    std::list<Thread> m_threads; // Never moves a thread's flag.
};

} // namespace vantorix
