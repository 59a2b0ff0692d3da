// A device's side of address assignment. It uses multicast, so run it in a private network.
#pragma once

#include "simulator/GroupMember.h"

#include <mutex>
#include <string>
#include <vector>

namespace vantorix::simulator {

// Listens on the group from its construction on. It confirms every request for its hardware address, and records
// those for others too. Any thread may call it.
class AddressResponder {
public:
    // Throws std::runtime_error when it cannot join the group.
    explicit AddressResponder(std::string hardwareAddress);

    // Every byte of every request, oldest first. A request is recorded before it is answered.
    std::vector<std::string> Requests() const;

    // To the group, exactly as given.
    bool Send(std::string_view datagram) { return m_member.Send(datagram); }

private:
    void Serve(std::string_view request);

    const std::string m_hardwareAddress;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    GroupMember m_member{[this](std::string_view datagram) { Serve(datagram); }};
};

} // namespace vantorix::simulator
