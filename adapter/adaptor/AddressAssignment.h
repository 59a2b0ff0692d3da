#pragma once

#include "adapter/module/Guarded.h"
#include "platform/os/Socket.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace vantorix {

// Gives network parameters to a device that is known only by its hardware address: one multicast request and its
// answer, all on the caller's thread.
class AddressAssignment {
public:
    explicit AddressAssignment(os::Event& exitEvent) noexcept : m_hExitEvent(exitEvent) {}

    HRESULT Assign(const Call& call, BSTR parameters);

    // Ends the calls in progress for good and waits until they have left.
    void Stop();

private:
    class Turn;

    HRESULT Exchange(const Call& call, const std::string& target, const std::string& document);
    HRESULT AwaitAnswer(const Call& call, os::Socket& socket, std::string_view request, std::string_view requester);

    os::Event& m_hExitEvent;
    os::Event m_stopped;

    std::mutex m_mutex;
    std::condition_variable m_turnEnded;
    unsigned m_turnsGiven = 0;
    unsigned m_turnsEnded = 0;
};

} // namespace vantorix
