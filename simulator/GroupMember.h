#pragma once

#include "platform/os/Socket.h"
#include "simulator/Network.h"

#include <functional>
#include <mutex>
#include <thread>

namespace vantorix::simulator {

// Listens to the devices' multicast group from its construction on. Run it in a private network.
class GroupMember {
public:
    // Called on the member's thread.
    using Receiver = std::function<void(std::string_view datagram)>;

    // Throws std::runtime_error when it cannot join the group.
    explicit GroupMember(Receiver receiver);
    ~GroupMember();

    // To the group, exactly as given. Any thread may call it.
    bool Send(std::string_view datagram);

private:
    void Run();

    const Network m_network;
    const Receiver m_receiver;
    const std::unique_ptr<os::Socket> m_socket = os::Socket::Udp();
    std::mutex m_sending;
    os::Event m_stop;
    std::thread m_thread;
};

} // namespace vantorix::simulator
