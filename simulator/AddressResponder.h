// A device's side of address assignment. It uses multicast, so run it in a private network.
#pragma once

#include "platform/os/Socket.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantorix::simulator {

// Listens on the group from its construction on. It confirms every request for its hardware address, and records
// those for others too. Any thread may call it.
class AddressResponder {
public:
    // Throws std::runtime_error when it cannot join the group.
    explicit AddressResponder(std::string hardwareAddress);
    ~AddressResponder();

    // Every byte of every request, oldest first. A request is recorded before it is answered.
    std::vector<std::string> Requests() const;

    // To the group, exactly as given.
    bool Send(std::string_view datagram);

private:
    void Run();
    void Serve(std::string_view request);

    const std::string m_hardwareAddress;
    std::unique_ptr<os::Socket> m_socket;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    os::Event m_stop;
    std::thread m_thread;
};

} // namespace vantorix::simulator
