#pragma once

#include "platform/os/Socket.h"
#include "simulator/Network.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vantorix::simulator {

// A TCP port that accepts connections while it is open and refuses them while it is closed.
class Listener {
public:
    // Called on the listener's thread.
    using Acceptor = std::function<void(std::unique_ptr<os::Socket>)>;

    // Starts the network and takes the port, or any free one for 0, but is still closed. Throws std::runtime_error.
    Listener(os::Endpoint local, Acceptor acceptor);
    ~Listener();

    std::uint16_t Port() const { return m_local.port; }

    void Open();
    void Close();

private:
    bool Bind();
    void AcceptUntilClosed();

    const Network m_network;
    const Acceptor m_acceptor;
    os::Endpoint m_local;
    std::mutex m_mutex;
    std::unique_ptr<os::Socket> m_socket;
    os::Event m_closing;
    std::thread m_thread;
};

} // namespace vantorix::simulator
