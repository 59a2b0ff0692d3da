#pragma once

#include "platform/dnssd/Client.h"
#include "platform/os/Socket.h"

#include <functional>
#include <string_view>

namespace vantorix::dnssd {

std::string_view GetDNSServiceErrorText(Error error) noexcept;

// One browse for a service type on all interfaces, for one thread. The network must have been started.
class Browse {
public:
    // Hears of every instance that comes or goes, once for each interface and IP version. The name may be null.
    // It runs inside the client library and must not throw.
    using Listener = std::function<void(const char* name, Error error)>;

    explicit Browse(Listener listener) noexcept : m_listener(std::move(listener)) {}
    Browse(const Browse&) = delete;
    Browse& operator=(const Browse&) = delete;
    ~Browse();

    // Once, and with success, before anything else.
    Error Open(const char* type, const char* domain) noexcept;

    os::Io Wait(os::Deadline deadline, os::Events interrupts) noexcept;

    // Calls the listener for the replies that have come, which may be none. Blocks unless Wait was Done.
    Error Process() noexcept;

private:
    static BrowseReply OnReply;

    const Client m_client;
    const Listener m_listener;
    ServiceRef m_reference = nullptr;
    os::SocketWaiter m_waiter;
};

} // namespace vantorix::dnssd
